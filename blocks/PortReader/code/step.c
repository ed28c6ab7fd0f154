{
	const uint8_t portreader_port = (uint8_t)(/*$in("port")*/ port /**/);
	set_gpio_port_to_input(portreader_port);
	/*$out("in")*/ in /**/ = (int32_t)gpio_port_read(portreader_port);
}
