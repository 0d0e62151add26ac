#pragma once
#include <QString>
#include <QVector>

// The scripts behind the page summary, the article reading and the text of
// pictures, from the page scripts' resource. Each runs in the isolated world and answers as its
// file says.
namespace PageAidScripts {
// [headings, links, forms, landmarks] of the top document.
QString summary();
// The pictures of the top document's links that have no name, as
// [[link index, PNG data address], ...]: at most maxPictures, each at most
// maxSide pixels a side. With links given, the pictures of those links (by
// index, in that order), named or not. Without links, also the unnamed
// buttons' pictures and the page's unnamed pictures (see the script);
// inputsOnly: the image inputs' pictures alone.
QString unnamedImages(int maxPictures, int maxSide, const QVector<int>& links = {}, bool inputsOnly = false);
// Readability on a copy of the document, written out as text (one JSON text).
QString article();
}
