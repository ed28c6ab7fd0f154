/*$out("destination")*/ destination /**/ = (/*$in("source")*/ source /**/) != 0;
