{
	const int leadingedgedrivenjk_state = /*$state("state")*/ state /**/ != 0;
	const int leadingedgedrivenjk_j = (/*$in("J")*/ J /**/) != 0;
	const int leadingedgedrivenjk_clock = (/*$in("C")*/ C /**/) != 0;
	const int leadingedgedrivenjk_k = (/*$in("K")*/ K /**/) != 0;
	const int leadingedgedrivenjk_next = !(/*$state("pC")*/ pC /**/ != 0) && leadingedgedrivenjk_clock ? (leadingedgedrivenjk_j && leadingedgedrivenjk_k ? !leadingedgedrivenjk_state
		: leadingedgedrivenjk_j || (!leadingedgedrivenjk_k && leadingedgedrivenjk_state)) : leadingedgedrivenjk_state;
	/*$state("state")*/ state /**/ = leadingedgedrivenjk_next;
	/*$state("pC")*/ pC /**/ = leadingedgedrivenjk_clock;
	/*$out("Q")*/ Q /**/ = leadingedgedrivenjk_next;
	/*$out("_Q")*/ _Q /**/ = !leadingedgedrivenjk_next;
}
