// The entry of one line of the invoices and credit notes assistant (TFormAsFactureEtAvoirSaisie): its accounts,
// label, third party, HT amount, VAT rate, code and amount, TTC amount. Nothing is stored here: the caller reads
// the line back through Enreg on OK. A copied line (LeCode not 0) keeps its HT account; a rate of 0 makes the VAT
// amount typed; the VAT rate chooser (TFormAsChoixTauxTVA) opens on a rate two codes carry. With analytic
// accounting the group "Paramétrage analytique" holds the year-end cards' analytic frame, which the program gives
// at start-up (DefinirCadreAnalytiqueFacture): the line's sections, or its distribution key, checked on OK; without
// analytic accounting the group is hidden and the line keeps its sections and key as written. The rules are
// yearend/invoices/RechercheFactureAvoir.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/invoices/FactureAvoir.h"
#include "yearend/invoices/RechercheFactureAvoir.h"

namespace kel {

// The analytic frame of a line: its sections (three levels) or its distribution key.
class ICadreAnalytiqueFacture {
public:
  virtual ~ICadreAnalytiqueFacture() = default;
  virtual QWidget* Widget() = 0;
  // Shows the sections, or the key when there is one.
  virtual void Afficher(const std::string& N1, const std::string& N2, const std::string& N3, const std::string& CrCode) = 0;
  // True when the input may be stored (the frame says why not and focuses the field otherwise).
  virtual bool Verifier() = 0;
  // The codes held: the three sections and the key, those of the mode not chosen empty.
  virtual std::array<std::string, 4> Codes() const = 0;
};
using TCreationCadreAnalytiqueFacture = std::function<std::unique_ptr<ICadreAnalytiqueFacture>(QWidget* Parent)>;
// The frame the program gives (empty: none, the group stays hidden).
void DefinirCadreAnalytiqueFacture(TCreationCadreAnalytiqueFacture Creation);
bool CadreAnalytiqueFactureInstalle();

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
  QGroupBox* GroupBoxAna;
  // Null without the program's frame.
  ICadreAnalytiqueFacture* CadreAna() const { return FCadreAna.get(); }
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
  // Analytic accounting kept and the frame given.
  bool AvecAnalytique() const;
  TypeEnregEcriture FEnreg;
  QString FTauxEntree;
  std::unique_ptr<ICadreAnalytiqueFacture> FCadreAna;
};

}  // namespace kel
