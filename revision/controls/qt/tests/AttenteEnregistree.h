// A wait form that writes down the title and text it is given and runs its work at once, for the cases that check
// what a long work says while it runs; installed for its lifetime.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/TAttente.h"

namespace kel::test {

class TAttentesEnregistrees {
public:
  TAttentesEnregistrees() {
    TAttente::DefinirFabrique([this](TAttente& p) { return std::make_unique<TForme>(p, Journal); });
  }
  ~TAttentesEnregistrees() { TAttente::DefinirFabrique(nullptr); }
  TAttentesEnregistrees(const TAttentesEnregistrees&) = delete;
  TAttentesEnregistrees& operator=(const TAttentesEnregistrees&) = delete;
  // The titles and texts, in the order they were given.
  std::vector<std::string> Journal;

private:
  struct TForme : IFormAttente {
    TAttente& Proprietaire;
    std::vector<std::string>& Journal;
    bool FErreur = false;
    TForme(TAttente& P, std::vector<std::string>& J) : Proprietaire(P), Journal(J) {}
    void AppliquerTitre(const std::string& Titre) override { Journal.push_back(Titre); }
    void AppliquerTexte(const std::string& Texte) override { Journal.push_back(Texte); }
    void AppliquerPosition(int) override {}
    void AppliquerValeurMax(int) override {}
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    void ExecuterModal() override { FErreur = Proprietaire.LancerTraitement(&Proprietaire); }
    bool Annule() const override { return false; }
    bool Erreur() const override { return FErreur; }
  };
};

}  // namespace kel::test
