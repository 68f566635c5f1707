// Plays a show page: the page fills its array `slide` (element 0 is the show
// list, slides start at 1), calls forward() at the end of its script and
// insertnavigation() when it loads or is resized. The current slide is shown
// in an iframe inside the element "navigationframe"; the arrow keys, Space and
// a click on the bar move through the slides.

var navigationCurrent = 1;

// A local address as the browser must be given it to reach the slide's own
// file, read as the contents page reads it: the file's name ends at the first
// ".html", ".htm" or ".pdf" (letter case ignored) directly followed by "#", "?"
// or the end of the address, and what follows is an anchor or query, kept as it
// stands; with no such extension the whole address is the name. In the name
// "%", "#", "?", "\", blanks and control characters are percent-encoded (a
// browser would otherwise decode, cut, turn into "/" or drop them).
function navigationLocal(a) {
  // Without the m flag "$" is the end of the address, never a line break in it.
  var m = /\.(html?|pdf)(?=[#?]|$)/i.exec(a);
  var end = m ? m.index + m[0].length : a.length;
  return a.slice(0, end).replace(/[\x00-\x20%#?\\]/g, function (c) {
    var code = c.charCodeAt(0);
    return (code < 16 ? "%0" : "%") + code.toString(16).toUpperCase();
  }) + a.slice(end);
}

// Slide addresses are relative to the home folder, while the show page lives
// in "shows": a local address is taken from "../", a web address (one holding
// "://") as it is.
function navigationAddress(n) {
  var a = String(slide[n]);
  return a.indexOf("://") >= 0 ? a : "../" + navigationLocal(a);
}

function navigationCount() {
  return typeof slide === "undefined" ? 0 : slide.length - 1;
}

function navigationGo(step) {
  var next = navigationCurrent + step;
  if (next < 1 || next > navigationCount()) return;
  navigationCurrent = next;
  insertnavigation();
}

function navigationKey(event) {
  var key = event.key;
  if (key === "ArrowRight" || key === "ArrowDown" || key === " " || key === "Spacebar" ||
      key === "PageDown" || key === "Enter") {
    navigationGo(1);
  } else if (key === "ArrowLeft" || key === "ArrowUp" || key === "PageUp" ||
             key === "Backspace") {
    navigationGo(-1);
  } else if (key === "Home") {
    navigationGo(1 - navigationCurrent);
  } else if (key === "End") {
    navigationGo(navigationCount() - navigationCurrent);
  } else {
    return;
  }
  event.preventDefault();
}

// Runs before the body exists: starts at slide 1, or at the number after "#"
// in the page's address, and listens for the keys.
function forward() {
  var wanted = parseInt(String(window.location.hash).substring(1), 10);
  navigationCurrent = wanted >= 1 && wanted <= navigationCount() ? wanted : 1;
  document.addEventListener("keydown", navigationKey);
}

function navigationButton(label, title, step) {
  var b = document.createElement("button");
  b.type = "button";
  b.textContent = label;
  b.title = title;
  b.style.cssText = "font-size:16px;margin:0 6px;padding:2px 14px;cursor:pointer;";
  b.addEventListener("click", function (event) {
    event.stopPropagation();
    navigationGo(step);
  });
  return b;
}

// Draws the current slide into "navigationframe", sized to the window.
function insertnavigation() {
  var holder = document.getElementById("navigationframe");
  if (!holder || navigationCount() < 1) return;
  document.body.style.margin = "0";
  var bar = document.getElementById("navigationbar");
  var frame = document.getElementById("navigationslide");
  if (!frame) {
    holder.textContent = "";
    bar = document.createElement("div");
    bar.id = "navigationbar";
    bar.style.cssText = "height:32px;line-height:32px;text-align:center;" +
        "font:14px sans-serif;background:#eee;border-bottom:1px solid #ccc;cursor:pointer;";
    bar.appendChild(navigationButton("\u25C0", "Previous slide", -1));
    var counter = document.createElement("span");
    counter.id = "navigationcounter";
    bar.appendChild(counter);
    bar.appendChild(navigationButton("\u25B6", "Next slide", 1));
    // A click anywhere else on the bar moves on, as Space does.
    bar.addEventListener("click", function () { navigationGo(1); });
    frame = document.createElement("iframe");
    frame.id = "navigationslide";
    frame.style.cssText = "display:block;border:0;width:100%;";
    // Keys typed while the slide has the focus still move through the show
    // where the browser lets this page reach into the slide.
    frame.addEventListener("load", function () {
      try {
        frame.contentWindow.document.addEventListener("keydown", navigationKey);
      } catch (e) {
        // A slide from elsewhere keeps its own keys.
      }
    });
    holder.appendChild(bar);
    holder.appendChild(frame);
  }
  var height = window.innerHeight || document.documentElement.clientHeight || 600;
  frame.style.height = Math.max(height - 33, 100) + "px";
  document.getElementById("navigationcounter").textContent =
      "Slide " + navigationCurrent + " of " + navigationCount();
  var address = navigationAddress(navigationCurrent);
  if (frame.getAttribute("src") !== address) frame.setAttribute("src", address);
  document.title = "Slide " + navigationCurrent + " of " + navigationCount();
}
