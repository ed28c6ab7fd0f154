{
	const uint8_t portpinwriter_level = (uint8_t)((/*$in("out")*/ out /**/) != 0U);
	const uint8_t portpinwriter_port = (uint8_t)(/*$in("port")*/ port /**/);
	const uint8_t portpinwriter_pin = (uint8_t)(/*$in("pin")*/ pin /**/);
	/* The pictures of the block's dialog mean nothing to the board. */
	(void)/*$state("input_mode")**/;
	(void)/*$state("icon_set")**/;
	set_gpio_pin_to_output(portpinwriter_port, portpinwriter_pin);
	set_gpio_pin(portpinwriter_port, portpinwriter_pin, portpinwriter_level);
}
