// The multi-currency general ledger's selection window "Edition multidevise des grands-livres": the account
// ranges per category, the period from the exercise list, the lettering choice, the currency and the language,
// checked as the general ledger's selection checks them, copied into the ledger and its recapitulation
// (accounting/ledgers/GrandLivreMultiDevise.h), and both previewed as one document or printed. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <string>

#include "accounting/ledgers/GrandLivreMultiDevise.h"
#include "accounting/ledgers/SelectionGrandLivre.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

// The ledgers' exercise list: "(Date de révision)", N+1, N, then N-1 to N-9 as far as they exist; the item to
// preselect (the revision date in an intermediate situation, else N).
int RemplirExercicesGL(QComboBox* Combo);
// The period of the chosen item in the two date edits (item 0 from the exercise's start, its end in bold).
void AppliquerExerciceGL(QComboBox* Combo, QLineEdit* Deb, QLineEdit* Fin);
// A date edit being left: false after "Date incorrecte !", the focus given back to the edit, for a text that is
// no date; Date receives the date otherwise.
bool QuitterDateGL(QLineEdit* Edit, TDateTime& Date);

class TGroupeRadioGL;
class TQuickRep;

class TFormSelectGrandLivreMultiDevise : public TFicheBDD {
public:
  explicit TFormSelectGrandLivreMultiDevise(QWidget* Parent = nullptr);
  ~TFormSelectGrandLivreMultiDevise() override;

  // An account edited alone, consumed by the next showing; the exercise item to select minus 2 when above 0.
  std::string CptCode;
  int ExerciceEnCours = 0;
  void SetAffichageLett(TTypeAffichageLettrage Valeur);

  TEditionGrandLivreMultiDevise Edition;
  TRecapGrandLivreMultiDevise Recap;
  // Whether the collaborator holds a right on the open dossier.
  std::function<bool(const std::string& Fonction)> Autorise;
  // The reports previewed as one document, or printed (after the print settings); the generic preview and the
  // printer by default.
  std::function<void(const std::vector<TQuickRep*>& Rapports)> Previsualiser;
  std::function<bool(const std::vector<TQuickRep*>& Rapports)> Imprimer;

  void FormShow();
  void FormClose();
  void ComboBoxExerciceChange();
  void CategorieClick(int Categorie);
  // The checks, each failed one told; false when the run must not go.
  bool VerifierCriteres();
  bool BitBtnApercuClick();
  bool XPBitBtnImpimerClick();

  struct TCategorie {
    char Lettre;
    QCheckBox* Case;
    QLabel *LabelDeb, *LabelFin;
    QLineEdit *Deb, *Fin;
    QToolButton *BoutonDeb, *BoutonFin;
  };
  TCategorie Categories[3];  // customers, suppliers, general accounts
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin;
  QComboBox *ComboBoxExercice, *ComboBoxDevise;
  TGroupeRadioGL *RadioGroupLangue, *RadioGroupLettre;
  QPushButton *BitBtnApercu, *XPBitBtnImprimer, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TChoixSelectionGL Choix() const;
  void Transmettre(TParametresGLMultiDevise& P) const;
};

}  // namespace kel
