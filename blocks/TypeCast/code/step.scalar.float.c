/*$out("destination")*/ destination /**/ = (float)(/*$in("source")*/ source /**/);
