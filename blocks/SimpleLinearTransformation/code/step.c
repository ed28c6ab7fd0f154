{
	const float slt_value = (float)(/*$in("value")*/ value /**/);
	const float slt_a_soll = (float)(/*$in("a_soll")*/ a_soll /**/);
	const float slt_a_ist = (float)(/*$in("a_ist")*/ a_ist /**/);
	const float slt_b_soll = (float)(/*$in("b_soll")*/ b_soll /**/);
	const float slt_b_ist = (float)(/*$in("b_ist")*/ b_ist /**/);
	const float slt_slope = (slt_b_soll - slt_a_soll) / (slt_b_ist - slt_a_ist);
	const float slt_offset = slt_a_soll - slt_slope * slt_a_ist;
	/*$out("result")*/ result /**/ = slt_offset + slt_slope * slt_value;
}
