// The error list of the imports of a run (TFormIntErreurs) and its print rule: the state and rules of the
// window "Contrôles" without Qt. The importers fill it; the accounting close's progress feed lists its own
// anomalies in it too. The window, built with the user-interface framework, shows this state and calls these
// rules. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "foundation/KELTypes.h"
#include "ui/KELModal.h"
#include "ui/TListeErreurs.h"

namespace kel {

// The error list of the imports of a run: its lines are what the importers receive as their error list.
class TFormIntErreurs : public IFormeModale {
public:
  static constexpr const char* CaptionDefaut = "Contrôles";
  // The window's title, which is also the printed list's; a caller whose anomalies are not the imports'
  // gives its own.
  std::string Caption = CaptionDefaut;
  // The printed list's title when it is not the caption (empty: the caption).
  std::string TitreImpression;
  // Whether the window offers to continue (a caller with nothing left to process hides it). The window shows
  // its continue button from the start, beside "&Fermer"; a caller that asks for it (true) gets the close button
  // read "A&nnuler", as the base window's setting does.
  class TBoutonContinuer {
  public:
    TBoutonContinuer& operator=(bool Valeur) {
      FValeur = Valeur;
      FDemande = true;
      return *this;
    }
    operator bool() const { return FValeur; }
    // Set by the caller (either way), not left as the window opens.
    bool Demande() const { return FDemande; }

  private:
    bool FValeur = true;
    bool FDemande = false;
  };
  TBoutonContinuer BoutonContinuer;

  // Shows the list modally through KELModal; the modal result (without an operator: Cancel at once, with a
  // report line naming the window).
  int AfficherModal() { return KELModal::Executer(*this); }
  // IFormeModale: the window is the one the user-interface library registers; without one nothing is shown
  // (traced) and the answer is OK.
  std::string NomForme() const override { return "FormIntErreurs"; }
  int ExecuterModal() override;
  using TFenetre = std::function<int(TFormIntErreurs&)>;
  static void DefinirFenetre(TFenetre Fenetre);
  static bool FenetreInstallee();

  TListeErreurs& Liste() { return FListe; }
  const TListeErreurs& Liste() const { return FListe; }

  // The print button: an empty list shows the warning "Aucune information à imprimer !" and prints nothing;
  // otherwise the text-list report prints the lines under the print title (the caption when none).
  void Imprimer() const;

  // Another printing of the list (title, lines) for programs and tests that choose their own; without one
  // the list goes to the text-list report (ui/TQRTexteGestion.h), with a preview.
  using TImpression = std::function<void(const std::string& Titre, const TStringList& Lignes)>;
  static void DefinirImpression(TImpression Impression);

private:
  TListeErreurs FListe;
};

}  // namespace kel
