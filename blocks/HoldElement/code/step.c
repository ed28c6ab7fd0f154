/*$out("output")*/ output /**/ = /*$state("value")*/ value /**/;
/*$state("value")*/ value /**/ = (/*$in("input")*/ input /**/);
