/*$out("destination")*/ destination /**/ = (double)(/*$in("source")*/ source /**/);
