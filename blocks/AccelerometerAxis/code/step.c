{
	const int16_t accelerometeraxis_raw = 0;
	(void)(/*$in("raw_in_sim")*/ raw_in_sim /**/);
	/*$out("raw_in")*/ raw_in /**/ = accelerometeraxis_raw;
	/*$out("acc")*/ acc /**/ = (float)(accelerometeraxis_raw * 0.015625);
}
