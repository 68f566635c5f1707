// The width of the thumbnails on a contents page, kept between visits.
var thumbnailWidths = { small: 120, medium: 200, large: 320 };

function storedThumbnailWidth() {
    try {
        var w = parseInt(window.localStorage.getItem("zorizirav.thumbnailwidth"), 10);
        if (w > 0 && w <= 800) return w;
    } catch (e) {
        // Storage can be switched off; the default width serves then.
    }
    return thumbnailWidths.medium;
}

function applyThumbnailWidth(w) {
    var style = document.getElementById("thumbnailwidth");
    if (!style) {
        style = document.createElement("style");
        style.id = "thumbnailwidth";
        (document.head || document.documentElement).appendChild(style);
    }
    style.textContent = "img.iscale { width: " + w + "px; height: " + Math.round(w * 3 / 4) + "px; }";
}

function setThumbnailWidth(w) {
    try {
        window.localStorage.setItem("zorizirav.thumbnailwidth", String(w));
    } catch (e) {
    }
    applyThumbnailWidth(w);
}

applyThumbnailWidth(storedThumbnailWidth());
