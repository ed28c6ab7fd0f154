/*$out("out")*/ out /**/ = (/*$in("condition")*/ condition /**/) ? (/*$in("in_true")*/ in_true /**/) : (/*$in("in_false")*/ in_false /**/);
