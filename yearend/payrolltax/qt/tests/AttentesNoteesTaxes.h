// A wait form for the levy windows' tests: it writes down each work's window as "name|title|text" and runs the work
// at once; the inline runs come back when it goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/TAttente.h"

namespace kel::test {

class TAttentesNoteesTaxes {
public:
  std::vector<std::string> Noms;
  TAttentesNoteesTaxes() {
    TAttente::DefinirFabrique([this](TAttente& A) { return std::make_unique<TForm>(A, Noms); });
  }
  ~TAttentesNoteesTaxes() { TAttente::DefinirFabrique(nullptr); }
  TAttentesNoteesTaxes(const TAttentesNoteesTaxes&) = delete;
  TAttentesNoteesTaxes& operator=(const TAttentesNoteesTaxes&) = delete;

private:
  struct TForm : IFormAttente {
    TForm(TAttente& A, std::vector<std::string>& N) : Attente(A), Noms(N) {}
    void AppliquerTitre(const std::string&) override {}
    void AppliquerTexte(const std::string&) override {}
    void AppliquerPosition(int) override {}
    void AppliquerValeurMax(int) override {}
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    void ExecuterModal() override {
      Noms.push_back(Attente.Name() + "|" + Attente.Titre() + "|" + Attente.Texte());
      FErreur = Attente.LancerTraitement(&Attente);
    }
    bool Annule() const override { return false; }
    bool Erreur() const override { return FErreur; }
    TAttente& Attente;
    std::vector<std::string>& Noms;
    bool FErreur = false;
  };
};

}  // namespace kel::test
