{
	const int leadingedgedrivend_state = /*$state("state")*/ state /**/ != 0;
	const int leadingedgedrivend_d = (/*$in("D")*/ D /**/) != 0;
	const int leadingedgedrivend_clock = (/*$in("C")*/ C /**/) != 0;
	const int leadingedgedrivend_enabled = (/*$in("CE")*/ CE /**/) != 0;
	const int leadingedgedrivend_next = !(/*$state("pC")*/ pC /**/ != 0) && leadingedgedrivend_clock ? (leadingedgedrivend_enabled ? leadingedgedrivend_d : leadingedgedrivend_state) : leadingedgedrivend_state;
	/*$state("state")*/ state /**/ = leadingedgedrivend_next;
	/*$state("pC")*/ pC /**/ = leadingedgedrivend_clock;
	/*$out("Q")*/ Q /**/ = leadingedgedrivend_next;
	/*$out("_Q")*/ _Q /**/ = !leadingedgedrivend_next;
}
