// The clipboard, behind one interface: a program with windows registers the desktop clipboard; without one
// (the batch program, the tests) the text or the image is kept in the process, where it can be read back.
// An image travels as its encoded bytes with their MIME type ("image/svg+xml", "image/png"). No Qt here.
// Main thread only.
#pragma once

#include <memory>
#include <string>

namespace kel {

struct TImagePressePapier {
  std::string Format;  // MIME type; empty when the clipboard holds no image
  std::string Donnees;
};

class IPressePapier {
public:
  virtual ~IPressePapier() = default;
  virtual std::string Texte() const = 0;
  virtual void DefinirTexte(const std::string& Texte) = 0;
  virtual TImagePressePapier Image() const = 0;
  // Replaces the clipboard's content (its text too) with the image.
  virtual void DefinirImage(const TImagePressePapier& Image) = 0;
};

class KELPressePapier {
public:
  KELPressePapier() = delete;
  // null: back to the text kept in the process.
  static void Definir(std::shared_ptr<IPressePapier> PressePapier);
  static std::string Texte();
  static void DefinirTexte(const std::string& Texte);
  static TImagePressePapier Image();
  static void DefinirImage(const TImagePressePapier& Image);
};

}  // namespace kel
