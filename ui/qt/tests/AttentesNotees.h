// The wait-form double of the window tests: it runs the work at once, in place of a modal window, and notes
// what the work shows, so that a test reads which waits a window opened and what they said.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/TAttente.h"

namespace kel::test {

class TAttenteNotee : public IFormAttente {
public:
  // Titres gets each title that differs from the last one noted; Textes each text as "title / text". Either may
  // be null.
  TAttenteNotee(TAttente& A, std::vector<std::string>* Titres, std::vector<std::string>* Textes)
      : FAttente(A), FTitres(Titres), FTextes(Textes) {}
  void AppliquerTitre(const std::string& Titre) override {
    FTitre = Titre;
    if (FTitres && (FTitres->empty() || FTitres->back() != Titre)) FTitres->push_back(Titre);
  }
  void AppliquerTexte(const std::string& Texte) override {
    if (FTextes) FTextes->push_back(FTitre + " / " + Texte);
  }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = FAttente.LancerTraitement(&FAttente); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  std::vector<std::string>* FTitres;
  std::vector<std::string>* FTextes;
  std::string FTitre;
  bool FErreur = false;
};

// A wait form that runs the work at once and notes the bar's maximum and each position it is given.
class TAttenteProgression : public IFormAttente {
public:
  TAttenteProgression(TAttente& A, int& Max, std::vector<int>& Positions) : FAttente(A), FMax(Max), FPositions(Positions) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string&) override {}
  void AppliquerPosition(int P) override { FPositions.push_back(P); }
  void AppliquerValeurMax(int M) override { FMax = M; }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = FAttente.LancerTraitement(&FAttente); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  int& FMax;
  std::vector<int>& FPositions;
  bool FErreur = false;
};

// The factories to give TAttente::DefinirFabrique (the list must outlive the waits; give nullptr back after).
inline TFabriqueFormAttente NoterTextesAttente(std::vector<std::string>& Textes) {
  return [&Textes](TAttente& A) { return std::make_unique<TAttenteNotee>(A, nullptr, &Textes); };
}
inline TFabriqueFormAttente NoterTitresAttente(std::vector<std::string>& Titres) {
  return [&Titres](TAttente& A) { return std::make_unique<TAttenteNotee>(A, &Titres, nullptr); };
}

// The waits' texts noted in Textes while it lives; the factory given back after.
class TTextesAttenteNotes {
public:
  explicit TTextesAttenteNotes(std::vector<std::string>& Textes) { TAttente::DefinirFabrique(NoterTextesAttente(Textes)); }
  ~TTextesAttenteNotes() { TAttente::DefinirFabrique(nullptr); }
  TTextesAttenteNotes(const TTextesAttenteNotes&) = delete;
  TTextesAttenteNotes& operator=(const TTextesAttenteNotes&) = delete;
};

}  // namespace kel::test
