// SPDX-License-Identifier: MIT
// Opens a walkthrough page at one step. The game's hint links to "walkthrough-N.html#step-K",
// K being the first step the player has not done: that step shows, the steps before it fold
// into one line that opens them again, and the steps after it stay hidden until the reader asks
// for the next one or for all. Without a "#step-K" the page shows every step, as it always did.
(function () {
  "use strict";

  function stepOf(hash) {
    var m = /^#step-(\d+)$/.exec(hash || "");
    return m ? parseInt(m[1], 10) : 0;
  }

  function button(text, onClick) {
    var b = document.createElement("button");
    b.type = "button";
    b.className = "step-more";
    b.textContent = text;
    b.addEventListener("click", onClick);
    return b;
  }

  function show(list, at) {
    var steps = Array.prototype.slice.call(list.querySelectorAll("li[id^='step-']"));
    var old = list.parentNode.querySelectorAll(".step-more");
    for (var i = 0; i < old.length; i++) old[i].parentNode.removeChild(old[i]);
    var target = document.getElementById("step-" + at);
    if (!target || steps.indexOf(target) < 0) {
      steps.forEach(function (li) { li.hidden = false; li.classList.remove("step-now"); });
      return;
    }
    var k = steps.indexOf(target);
    steps.forEach(function (li, i) {
      li.hidden = i !== k;
      li.classList.toggle("step-now", i === k);
      li.value = i + 1;  // a step keeps its number while the ones before it are folded
    });
    if (k > 0) {
      var earlier = button(k === 1 ? "Show the step before" : "Show the " + k + " steps before",
        function () {
          for (var i = 0; i < k; i++) steps[i].hidden = false;
          earlier.parentNode.removeChild(earlier);
        });
      list.parentNode.insertBefore(earlier, list);
    }
    if (k < steps.length - 1) {
      var shown = k;
      var box = document.createElement("p");
      box.className = "step-more";
      var next = button("Show the next step", function () {
        shown += 1;
        steps[shown].hidden = false;
        if (shown >= steps.length - 1) box.parentNode.removeChild(box);
      });
      var all = button("Show all the steps after it", function () {
        for (var i = k + 1; i < steps.length; i++) steps[i].hidden = false;
        box.parentNode.removeChild(box);
      });
      box.appendChild(next);
      box.appendChild(document.createTextNode(" "));
      box.appendChild(all);
      list.parentNode.insertBefore(box, list.nextSibling);
    }
    target.scrollIntoView({ block: "start" });
  }

  function style() {
    if (document.getElementById("step-style")) return;
    var css = document.createElement("style");
    css.id = "step-style";
    css.textContent = "li.step-now { background: #fff6d8; outline: 2px solid #d9a520; }" +
      " button.step-more { font: inherit; margin: 0.3em 0; }";
    document.head.appendChild(css);
  }

  function run() {
    style();
    var list = document.querySelector("ol.steps") || document.querySelector("ol");
    if (list) show(list, stepOf(window.location.hash));
  }

  window.addEventListener("hashchange", run);
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", run);
  else run();
})();
