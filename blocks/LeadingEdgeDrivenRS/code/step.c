{
	const int leadingedgedrivenrs_set = (/*$in("S")*/ S /**/) != 0;
	const int leadingedgedrivenrs_enabled = (/*$in("C")*/ C /**/) != 0;
	const int leadingedgedrivenrs_reset = (/*$in("R")*/ R /**/) != 0;
	uint32_t leadingedgedrivenrs_state = /*$state("state")*/ state /**/;
	if (leadingedgedrivenrs_enabled) {
		if (leadingedgedrivenrs_set)
			leadingedgedrivenrs_state &= ~(uint32_t)1u;
		if (leadingedgedrivenrs_reset)
			leadingedgedrivenrs_state &= ~(uint32_t)2u;
		if (leadingedgedrivenrs_set)
			leadingedgedrivenrs_state |= 2u;
		if (leadingedgedrivenrs_reset)
			leadingedgedrivenrs_state |= 1u;
	}
	/*$state("state")*/ state /**/ = leadingedgedrivenrs_state;
	/*$out("Q")*/ Q /**/ = (leadingedgedrivenrs_state & 2u) != 0;
	/*$out("_Q")*/ _Q /**/ = (leadingedgedrivenrs_state & 1u) != 0;
}
