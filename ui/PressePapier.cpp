// The clipboard seam (see PressePapier.h).
#include "ui/PressePapier.h"

#include <utility>

namespace kel {

namespace {

// The clipboard of a program without a desktop: a text of the process.
class TPressePapierProcessus : public IPressePapier {
public:
  std::string Texte() const override { return FTexte; }
  void DefinirTexte(const std::string& Texte) override {
    // Text and image exclude each other: storing one empties the other, so a reader does not find
    // a text left from before the last image.
    FTexte = Texte;
    FImage = {};
  }
  TImagePressePapier Image() const override { return FImage; }
  void DefinirImage(const TImagePressePapier& Image) override {
    FImage = Image;
    FTexte.clear();
  }

private:
  std::string FTexte;
  TImagePressePapier FImage;
};

// The holder is built at the first call, so even an early user finds a clipboard. It comes back by
// reference because Definir assigns through it.
std::shared_ptr<IPressePapier>& PressePapierInstalle() {
  static std::shared_ptr<IPressePapier> pressePapier = std::make_shared<TPressePapierProcessus>();
  return pressePapier;
}

}  // namespace

void KELPressePapier::Definir(std::shared_ptr<IPressePapier> P) {
  // Null builds a new, empty process clipboard, so a text stored in an earlier one does not come
  // back.
  PressePapierInstalle() = P ? std::move(P) : std::make_shared<TPressePapierProcessus>();
}

std::string KELPressePapier::Texte() { return PressePapierInstalle()->Texte(); }

void KELPressePapier::DefinirTexte(const std::string& Texte) { PressePapierInstalle()->DefinirTexte(Texte); }

}  // namespace kel

namespace kel {

TImagePressePapier KELPressePapier::Image() { return PressePapierInstalle()->Image(); }

void KELPressePapier::DefinirImage(const TImagePressePapier& Image) { PressePapierInstalle()->DefinirImage(Image); }

}  // namespace kel
