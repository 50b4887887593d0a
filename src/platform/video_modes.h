// The video BIOS's mode numbers (interrupt 10h AH=00h) that the program
// and the emulated PC name, and the frame buffer of the show's mode.
#pragma once

#include <stdint.h>

const uint8_t kColourTextMode = 0x03;  // 80x25 colour text
const uint8_t kMonoTextMode = 0x07;    // 80x25 monochrome text, at B000h
const uint8_t kMode13h = 0x13;         // 320x200, 256 colours, at A000h

// Mode 13h: 320x200, one byte per pixel, at A000:0000.
const uint16_t kFrameBufferSegment = 0xA000;
const uint16_t kScreenWidth = 320;
const uint16_t kScreenHeight = 200;
const uint16_t kFrameBufferBytes = 64000;
