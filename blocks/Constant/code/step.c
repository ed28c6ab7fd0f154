/*$out("out")*/ out /**/ = /*$in("value")*/ value /**/;
