switch (/*$in("select")*/ select /**/) {
case 0u:
	/*$out("out")*/ out /**/ = (/*$in("in0")*/ in0 /**/);
	break;
case 1u:
	/*$out("out")*/ out /**/ = (/*$in("in1")*/ in1 /**/);
	break;
case 2u:
	/*$out("out")*/ out /**/ = (/*$in("in2")*/ in2 /**/);
	break;
default:
	/*$out("out")*/ out /**/ = (/*$in("in3")*/ in3 /**/);
	break;
}
