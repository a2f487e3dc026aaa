// What the generic conversions share to write interchange lines: the entry-line composer over the record
// layout of the interchange file (fields from INT_TYP to INT_LONG_MT, 822 characters, each value
// left-aligned, cut or blank-padded to its width), and small text tests. Internal to this library.
#pragma once

#include <string>
#include <vector>

namespace kel {

class TLigneEcritureGenerique {
public:
  TLigneEcritureGenerique();
  // The value of a field of the layout; an unknown name raises ELigneIN.
  void Definir(const char* Champ, const std::string& Valeur);
  // The line: every field at its width, blank where nothing was given.
  std::string Texte() const;

private:
  std::vector<std::string> FValeurs;
};

// The text without its trailing blanks and control characters.
std::string SupprimerBlancsFin(const std::string& s);
// Number of characters (code points).
size_t NbCarUtf8(const std::string& s);
// Digits of an amount (perhaps "0,00") that make zero; empty counts as zero.
bool EstMontantNul(const std::string& Chiffres);

}  // namespace kel
