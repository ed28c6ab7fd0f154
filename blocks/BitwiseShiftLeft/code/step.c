{
	const uint32_t bitwiseshiftleft_bits = (uint32_t)(/*$in("input")*/ input /**/)
		<< ((uint32_t)(/*$in("shift")*/ shift /**/) & 31u);
	/*$out("result")*/ result /**/ = bitwiseshiftleft_bits < 0x80000000u ? (int32_t)bitwiseshiftleft_bits
		: (int32_t)(bitwiseshiftleft_bits - 0x80000000u) + INT32_MIN;
}
