// Buttons that make the thumbnails of a contents page smaller or larger.
(function () {
    var here = document.currentScript;
    var box = document.createElement("span");
    box.className = "sizes";
    ["small", "medium", "large"].forEach(function (size) {
        var button = document.createElement("button");
        button.type = "button";
        button.textContent = size;
        button.onclick = function () { setThumbnailWidth(thumbnailWidths[size]); };
        box.appendChild(button);
    });
    here.parentNode.insertBefore(box, here);
})();
