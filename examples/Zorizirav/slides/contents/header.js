// The heading above a contents page's thumbnails.
(function () {
    var here = document.currentScript;
    var heading = document.createElement("h1");
    heading.className = "header";
    heading.textContent = "Contents";
    here.parentNode.insertBefore(heading, here);
})();
