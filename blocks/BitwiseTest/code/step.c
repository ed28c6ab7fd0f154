{
	const int32_t bitwisetest_bit = (int32_t)(/*$in("bit")*/ bit /**/);
	const uint32_t bitwisetest_mask = (uint32_t)1u << ((uint32_t)(bitwisetest_bit < 0 ? 0 : bitwisetest_bit) & 31u);
	/*$out("result")*/ result /**/ = ((uint32_t)(/*$in("input")*/ input /**/) & bitwisetest_mask) != 0u;
}
