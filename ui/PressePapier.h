// The clipboard, behind one interface: a program with windows registers the desktop clipboard; without one
// (the batch program, the tests) the text is kept in the process, where it can be read back. No Qt here.
// Main thread only.
#pragma once

#include <memory>
#include <string>

namespace kel {

class IPressePapier {
public:
  virtual ~IPressePapier() = default;
  virtual std::string Texte() const = 0;
  virtual void DefinirTexte(const std::string& Texte) = 0;
};

class KELPressePapier {
public:
  KELPressePapier() = delete;
  // null: back to the text kept in the process.
  static void Definir(std::shared_ptr<IPressePapier> PressePapier);
  static std::string Texte();
  static void DefinirTexte(const std::string& Texte);
};

}  // namespace kel
