/* The text of the text writer, formatted as the simulation formats it: the
 * directives "%%" and '%' with any of the flags "-+ #0", a width, a
 * precision and one of "diuxXoc" take the next of the eight values as an
 * int, the way printf does; any other text after a '%', and a directive
 * with no value left, stands as it is written. At most 255 characters. */
typedef struct {
	char text[256];
	uint16_t length;
} textwriter_text_t;

typedef struct {
	uint8_t left;
	uint8_t plus;
	uint8_t space;
	uint8_t alternate;
	uint8_t zeros;
	uint16_t width;
	uint8_t hasPrecision;
	uint16_t precision;
	char conversion;
} textwriter_directive_t;

static void textwriter_put(textwriter_text_t *out, char character) {
	if (out->length < 255U)
		out->text[out->length++] = character;
}

static void textwriter_repeat(textwriter_text_t *out, char character, uint16_t count) {
	for (; count > 0U; --count)
		textwriter_put(out, character);
}

static void textwriter_putSpan(textwriter_text_t *out, const char *from, uint16_t count) {
	uint16_t index;
	for (index = 0U; index < count; ++index)
		textwriter_put(out, from[index]);
}

/* Digits from `*position` on. A width or precision beyond 1020 draws what
 * 1020 draws, so larger numbers stop there and never overflow. */
static uint16_t textwriter_number(const char *format, uint16_t *position) {
	uint16_t number = 0U;
	for (; format[*position] >= '0' && format[*position] <= '9'; ++*position) {
		number = (uint16_t)(number * 10U + (uint16_t)(format[*position] - '0'));
		if (number > 1020U)
			number = 1020U;
	}
	return number;
}

/* Reads the directive after a '%'; 0 when it is no integer directive. */
static uint8_t textwriter_directive(const char *format, uint16_t *position, textwriter_directive_t *directive) {
	for (;; ++*position) {
		const char flag = format[*position];
		if (flag == '-')
			directive->left = 1U;
		else if (flag == '+')
			directive->plus = 1U;
		else if (flag == ' ')
			directive->space = 1U;
		else if (flag == '#')
			directive->alternate = 1U;
		else if (flag == '0')
			directive->zeros = 1U;
		else
			break;
	}
	directive->width = textwriter_number(format, position);
	if (format[*position] == '.') {
		++*position;
		directive->hasPrecision = 1U;
		directive->precision = textwriter_number(format, position);
	}
	if (format[*position] == '\0')
		return 0U;
	directive->conversion = format[(*position)++];
	switch (directive->conversion) {
	case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
		return 1U;
	default:
		return 0U;
	}
}

static void textwriter_value(textwriter_text_t *out, const textwriter_directive_t *directive, int32_t value) {
	const char conversion = directive->conversion;
	const uint8_t isSigned = conversion == 'd' || conversion == 'i';
	const uint8_t negative = isSigned && value < 0;
	const uint32_t magnitude = negative ? 0U - (uint32_t)value : (uint32_t)value;
	const uint32_t base = conversion == 'o' ? 8U : (conversion == 'x' || conversion == 'X') ? 16U : 10U;
	const char *digitSet = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
	char digits[11];
	uint16_t digitCount = 0U;
	uint16_t zeroCount = 0U;
	const char *prefix = "";
	uint16_t prefixLength;
	uint16_t length;
	uint16_t padding;
	uint32_t rest;
	if (conversion == 'c') {
		digits[0] = (char)(uint8_t)value;
		digitCount = 1U;
	} else {
		const uint16_t leastDigits = directive->hasPrecision ? directive->precision : 1U;
		for (rest = magnitude; rest > 0U; rest /= base)
			++digitCount;
		for (rest = magnitude, length = digitCount; rest > 0U; rest /= base)
			digits[--length] = digitSet[rest % base];
		zeroCount = leastDigits > digitCount ? (uint16_t)(leastDigits - digitCount) : 0U;
		if (conversion == 'o' && directive->alternate && zeroCount == 0U)
			zeroCount = 1U;
		if (negative)
			prefix = "-";
		else if (isSigned && directive->plus)
			prefix = "+";
		else if (isSigned && directive->space)
			prefix = " ";
		else if (directive->alternate && magnitude != 0U && base == 16U)
			prefix = conversion == 'X' ? "0X" : "0x";
	}
	prefixLength = (uint16_t)strlen(prefix);
	length = (uint16_t)(prefixLength + zeroCount + digitCount);
	padding = directive->width > length ? (uint16_t)(directive->width - length) : 0U;
	if (directive->left) {
		textwriter_putSpan(out, prefix, prefixLength);
		textwriter_repeat(out, '0', zeroCount);
		textwriter_putSpan(out, digits, digitCount);
		textwriter_repeat(out, ' ', padding);
	} else if (directive->zeros && !directive->hasPrecision && conversion != 'c') {
		textwriter_putSpan(out, prefix, prefixLength);
		textwriter_repeat(out, '0', (uint16_t)(padding + zeroCount));
		textwriter_putSpan(out, digits, digitCount);
	} else {
		textwriter_repeat(out, ' ', padding);
		textwriter_putSpan(out, prefix, prefixLength);
		textwriter_repeat(out, '0', zeroCount);
		textwriter_putSpan(out, digits, digitCount);
	}
}

/* The format is the bytes of the nine parts, least significant first, up
 * to the first zero byte. */
static void textwriter_format(textwriter_text_t *out, const uint64_t parts[9], const int32_t values[8]) {
	char format[73];
	uint16_t position;
	uint16_t next = 0U;
	for (position = 0U; position < 72U; ++position)
		format[position] = (char)(uint8_t)(parts[position / 8U] >> (8U * (position % 8U)));
	format[72] = '\0';
	out->length = 0U;
	for (position = 0U; format[position] != '\0';) {
		const uint16_t start = position;
		textwriter_directive_t directive = {0U, 0U, 0U, 0U, 0U, 0U, 0U, 0U, '\0'};
		if (format[position++] != '%') {
			textwriter_put(out, format[start]);
		} else if (format[position] == '%') {
			++position;
			textwriter_put(out, '%');
		} else if (textwriter_directive(format, &position, &directive) && next < 8U) {
			textwriter_value(out, &directive, values[next++]);
		} else {
			textwriter_putSpan(out, &format[start], (uint16_t)(position - start));
		}
	}
	out->text[out->length] = '\0';
}

static void textwriter_draw(const uint64_t parts[9], const int32_t values[8], uint8_t x, uint8_t y,
                            uint8_t inverse, uint8_t spacing) {
	textwriter_text_t text;
	textwriter_format(&text, parts, values);
	vn_display_printString(text.text, x, y, inverse, spacing, 0U);
}
