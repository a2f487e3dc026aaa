// "Recherche écriture": the criteria of the amount search, then its results window (F_RechercheSomme.h). The
// tolerance typed is kept for the user. Main thread, dossier open.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormRechercheSomme;
class TBoutonRechercheCompte;

class TFormSelectionSomme : public TKELForm {
  Q_OBJECT
public:
  explicit TFormSelectionSomme(QWidget* Parent = nullptr);
  ~TFormSelectionSomme() override;

  bool Lettrage = false;   // lettered lines shown in the results
  bool Revision = false;   // entries opened with the viewer's management panel
  bool ModeSelect = false;
  // Selection mode, after OK: the account and the line chosen.
  std::string CodeCompteRech;
  int32_t LeCodeRech = -1;
  void SetSomme(Currency Valeur) { FSomme = Valeur; }
  // Shown modally: its modal result (OK in selection mode: a line was chosen).
  int AfficherFeuille();
  TFormRechercheSomme& Resultats();

  // The OK button's work: false when a check kept the window open.
  bool Valider();

  TEditMonnaie* EditSomme;
  TEditMonnaie* EditTolerance;
  // The help marker of the amount search.
  QWidget* ContexteSomme;
  QGroupBox* GroupBoxDevise;
  QRadioButton* RadioButtonEuro;
  QRadioButton* RadioButtonOrigine;
  QLineEdit* EditLibelle;
  QLineEdit* EditDateDeb;
  QLineEdit* EditDateFin;
  QLineEdit* EditPieceDeb;
  QLineEdit* EditPieceFin;
  QRadioButton* RadioButtonPiece;
  QRadioButton* RadioButtonFacture;
  QRadioButton* RadioButtonBorne;
  QRadioButton* RadioButtonListe;
  QLineEdit* EditCompteDeb;
  QLineEdit* EditCompteFin;
  TBoutonRechercheCompte* BoutonCompteDeb;
  TBoutonRechercheCompte* BoutonCompteFin;
  QPlainTextEdit* MemoListe;
  QPushButton* BitBtnListe;
  QLineEdit* EditJournal;
  QPushButton* BitBtnJournal;
  QLineEdit* EditNumFEC;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;
  // The accounts of "Liste" (one empty code: none chosen).
  std::vector<std::string> ComptesListe{""};

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Initialiser();
  void Fermer();
  void TexteSaisi(QLineEdit* Edit);
  void ChoisirListe();
  std::unique_ptr<TFormRechercheSomme> FResultats;
  Currency FSomme;
};

// The search opened from an entry form: selection mode outside revision, Bouton disabled while it is shown. True on
// OK with the account and the amount (pivot debit less credit) of the line chosen.
bool ChoisirSommeSaisie(QWidget* Parent, QPushButton* Bouton, std::string& Compte, Currency& Montant);

}  // namespace kel
