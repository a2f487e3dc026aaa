// A wait form that writes down what the detail prints' wait window is given (title, text, bar maximum and last
// position) and runs its work at once; installed for its lifetime.
#pragma once

#include <memory>
#include <string>

#include "ui/TAttente.h"

namespace kel::test {

struct TAttenteEditionIS {
  // The first wait window's texts and bar (the print's own; a preview's wait may follow it); Executions counts them all.
  std::string Titre, Texte;
  int Maximum = -1, Position = -1, Executions = 0, Fenetres = 0;

  TAttenteEditionIS() {
    TAttente::DefinirFabrique([this](TAttente& P) { return std::make_unique<TForme>(P, *this); });
  }
  ~TAttenteEditionIS() { TAttente::DefinirFabrique(nullptr); }
  TAttenteEditionIS(const TAttenteEditionIS&) = delete;
  TAttenteEditionIS& operator=(const TAttenteEditionIS&) = delete;

private:
  struct TForme : IFormAttente {
    TAttente& Proprietaire;
    TAttenteEditionIS& Journal;
    bool FErreur = false;
    const bool Premiere;
    TForme(TAttente& P, TAttenteEditionIS& J) : Proprietaire(P), Journal(J), Premiere(J.Fenetres++ == 0) {}
    void AppliquerTitre(const std::string& T) override { if (Premiere) Journal.Titre = T; }
    void AppliquerTexte(const std::string& T) override { if (Premiere) Journal.Texte = T; }
    void AppliquerPosition(int P) override { if (Premiere) Journal.Position = P; }
    void AppliquerValeurMax(int M) override { if (Premiere) Journal.Maximum = M; }
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    void ExecuterModal() override {
      ++Journal.Executions;
      FErreur = Proprietaire.LancerTraitement(&Proprietaire);
    }
    bool Annule() const override { return false; }
    bool Erreur() const override { return FErreur; }
  };
};

}  // namespace kel::test
