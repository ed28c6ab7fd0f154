{
	const int leadingedgedrivent_state = /*$state("state")*/ state /**/ != 0;
	const int leadingedgedrivent_clock = (/*$in("C")*/ C /**/) != 0;
	const int leadingedgedrivent_next = !(/*$state("pC")*/ pC /**/ != 0) && leadingedgedrivent_clock ? !leadingedgedrivent_state : leadingedgedrivent_state;
	/*$state("state")*/ state /**/ = leadingedgedrivent_next;
	/*$state("pC")*/ pC /**/ = leadingedgedrivent_clock;
	/*$out("Q")*/ Q /**/ = leadingedgedrivent_next;
	/*$out("_Q")*/ _Q /**/ = !leadingedgedrivent_next;
}
