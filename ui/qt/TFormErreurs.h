// The error-list windows: TFormErreurs shows the lines of a TListeErreurs at the end of a check or an
// import, lets the user print them, open the document linked to a line, and continue (true) or cancel;
// TFormErreursGen is the simpler list shown after entry generations. During a UI macro TFormErreurs does not
// wait: its lines go to the macro report. Printing goes through the text-list report (ui/TQRTexteGestion.h),
// unless another printing is registered (DefinirImpression). Main thread only.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <string>

#include "ui/TListeErreurs.h"

namespace kel {

class TFormListeErreurs : public QDialog {
  Q_OBJECT
public:
  // The error list the importers fill; shown by the window.
  TListeErreurs& Liste() { return FListe; }
  // Refills ListBoxErreurs from the list.
  void AfficherLignes();
  // Escape and the title bar answer Cancel (2).
  void reject() override { done(2); }

  // Another printing of the lines (title, function code, lines) for programs and tests that choose their
  // own; without one the lines go to the text-list report, with a preview.
  using TImpression = std::function<void(const std::string& Titre, const std::string& CodeFonction,
                                         const TStringList& Lignes)>;
  static void DefinirImpression(TImpression Impression);

  QListWidget* ListBoxErreurs;
  QPushButton* BitBtnImprimer;
  QPushButton* BitBtnContinuer;

protected:
  explicit TFormListeErreurs(QWidget* Parent);
  // The list inside an 8-pixel border, the button bar below it.
  void Disposer(QPushButton* BoutonFermer);
  static void Imprimer(const std::string& Titre, const std::string& CodeFonction, const TStringList& Lignes);
  TListeErreurs FListe;
};

class TFormErreurs : public TFormListeErreurs {
  Q_OBJECT
public:
  explicit TFormErreurs(QWidget* Parent = nullptr);

  // Whether processing may continue (see the file comment).
  bool AfficherFeuille();
  void AlimenterDictionnaireLienErreur(const std::map<int, std::string>* Dictionnaire) {
    FListe.AlimenterDictionnaireLienErreur(Dictionnaire);
  }
  // The continue button's visibility; the close button reads "A&nnuler" while it is shown.
  bool BoutonContinuer() const { return !BitBtnContinuer->isHidden(); }
  void SetBoutonContinuer(bool Valeur);

  void ImprimerListe();
  // Opens the link of the selected line, when there is one.
  void OuvrirLienSelection();
  // The link dictionary ends with the first close.
  void done(int Resultat) override;

  QPushButton* BitBtnFermer;
};

class TFormErreursGen : public TFormListeErreurs {
  Q_OBJECT
public:
  explicit TFormErreursGen(QWidget* Parent = nullptr);
  void ImprimerListe();
  QPushButton* BitBtnAnnuler;
};

}  // namespace kel
