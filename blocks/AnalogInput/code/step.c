{
	const uint8_t analoginput_channel = (uint8_t)(/*$in("channel")*/ channel /**/);
	uint16_t analoginput_raw = 0U;
	uint8_t analoginput_failed;
	(void)(/*$in("raw_in_sim")*/ raw_in_sim /**/);
	analoginput_failed = vn_adc_selectChannel(&vn_adc1, analoginput_channel) != 0U ||
		vn_adc_init(&vn_adc1) != 0U || vn_adc_selectChannel(&vn_adc1, analoginput_channel) != 0U ||
		vn_adc_conv(&vn_adc1) != 0U ||
		vn_adc_rawValue(&vn_adc1, &analoginput_raw) != 0U;
	if (analoginput_failed)
		analoginput_raw = 0U;
	/*$out("analog_in")*/ analog_in /**/ = (float)((double)analoginput_raw / ((double)/*$state("resolution")**/ - 1.0) * (double)/*$state("max")**/);
	/*$out("raw_in")*/ raw_in /**/ = (int32_t)analoginput_raw;
	/*$out("error")*/ error /**/ = analoginput_failed;
}
