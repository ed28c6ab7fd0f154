{
	const int rsflipflop_set = (/*$in("S")*/ S /**/) != 0;
	const int rsflipflop_reset = (/*$in("R")*/ R /**/) != 0;
	uint32_t rsflipflop_state = /*$state("state")*/ state /**/;
	if (rsflipflop_set)
		rsflipflop_state &= ~(uint32_t)1u;
	if (rsflipflop_reset)
		rsflipflop_state &= ~(uint32_t)2u;
	if (rsflipflop_set)
		rsflipflop_state |= 2u;
	if (rsflipflop_reset)
		rsflipflop_state |= 1u;
	/*$state("state")*/ state /**/ = rsflipflop_state;
	/*$out("Q")*/ Q /**/ = (rsflipflop_state & 2u) != 0;
	/*$out("_Q")*/ _Q /**/ = (rsflipflop_state & 1u) != 0;
}
