#pragma once
// How the page the accessibility tree is tested on begins: its title, a
// heading, two paragraphs, a link and a linked picture. Each test adds the
// controls it works on after it and ends the page.
inline constexpr char kElementsPageStart[] = R"(<!DOCTYPE html>
<html><head><title>Elements</title></head><body>
<h1>Welcome</h1>
<p>First paragraph.</p>
<p>Second paragraph.</p>
<a href="/next.html">Next page</a>
<a href="/picture.html"><img src="/missing.png" width="20" height="20"></a>
)";
