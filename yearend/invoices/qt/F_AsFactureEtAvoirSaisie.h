// The entry of one line of the invoices and credit notes assistant (TFormAsFactureEtAvoirSaisie): its accounts,
// label, third party, HT amount, VAT rate, code and amount, TTC amount. Nothing is stored here: the caller reads
// the line back through Enreg on OK. A copied line (LeCode not 0) keeps its HT account; a rate of 0 makes the VAT
// amount typed; the VAT rate chooser (TFormAsChoixTauxTVA) opens on a rate two codes carry. The analytic sections
// and key of the line are kept as written. The rules are yearend/invoices/RechercheFactureAvoir.h's. Qt 6 Widgets,
// main thread.
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/invoices/FactureAvoir.h"
#include "yearend/invoices/RechercheFactureAvoir.h"

namespace kel {

// "Sélection": the VAT rates valid today; the chosen row in Choix on OK.
class TFormAsChoixTauxTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsChoixTauxTVA(const std::vector<TTauxTVAChoix>& Taux, QWidget* Parent = nullptr);
  // Columns "Code TVA", "Libellé", "Taux".
  QTableWidget* Grille;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;
  TTauxTVAChoix Choix;

private:
  std::vector<TTauxTVAChoix> FTaux;
};

class TFormAsFactureEtAvoirSaisie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsFactureEtAvoirSaisie(QWidget* Parent = nullptr);

  // Writing fills the controls; reading builds the line from them, the fields the window does not show keep the
  // values written.
  void SetEnreg(const TypeEnregEcriture& Enreg);
  TypeEnregEcriture Enreg();
  TParamAssistant ParamAssistant;
  bool AutoriserHTZero = false;
  // "Add" mode: the first VAT check also reads the HT account's VAT code for the validity date.
  bool AjoutEnregistrement = false;
  int ShowModal();

  QGroupBox* GroupBoxComptes;
  QLineEdit* EditCptTTC;
  QLabel* LabelCptTTC;
  QPushButton* BtnCptTTC;
  QLineEdit* EditCptHT;
  QLabel* LabelCptHT;
  QPushButton* BtnCptHT;
  QMenu* MenuCptHT;
  QAction* ActionComptesUtilises;
  QAction* ActionAutresComptes;
  QLineEdit* EditCptTVA;
  QLabel* LabelCptTVA;
  QPushButton* BtnCptTVA;
  QLineEdit* EditLibelle;
  QLabel* TitreTiers;
  QLineEdit* EditTiers;
  QPushButton* BtnTiers;
  QGroupBox* GroupBoxMontants;
  TEditMonnaie* EditHT;
  TEditMonnaie* EditTaux;
  QPushButton* BtnTaux;
  TEditMonnaie* EditTVA;
  TEditMonnaie* EditTTC;
  QLabel* LabelCodeTVA;
  QLabel* TitreDateTVA;
  QLineEdit* EditDateTVA;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;

  // The checks of OK; false with the one warning and the focus on the first failing field.
  bool ControlerSaisie();
  void QuitterTaux();
  void ChoisirTaux();
  void ControleCodeTVA();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void ActualiserSaisieTVA();
  void ChoisirCompte(QLineEdit* Edit, QLabel* Label, const std::vector<std::string>& Filtre);
  void AfficherDateTVA(TDateTime D);
  TDateTime DateTVAAffichee() const;
  TypeEnregEcriture FEnreg;
  QString FTauxEntree;
};

}  // namespace kel
