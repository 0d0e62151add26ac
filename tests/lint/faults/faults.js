// Faults the page scripts' lint must find, one a line (see tests/CMakeLists.txt).
(function (bridgeName) {
  var unused = 1;
  total = 2;
  if (bridgeName == 'orlavoEvents') return bridgName;
})('orlavoEvents');
function leaked() {}
