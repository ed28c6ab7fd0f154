{
	const uint8_t portpinreader_port = (uint8_t)(/*$in("port")*/ port /**/);
	const uint8_t portpinreader_pin = (uint8_t)(/*$in("pin")*/ pin /**/);
	/* The pictures of the block's dialog mean nothing to the board. */
	(void)/*$state("input_mode")**/;
	(void)/*$state("icon_set")**/;
	(void)(/*$in("in_sim")*/ in_sim /**/);
	set_gpio_pin_to_input(portpinreader_port, portpinreader_pin);
	/*$out("in")*/ in /**/ = get_gpio_pin(portpinreader_port, portpinreader_pin) != 0U;
}
