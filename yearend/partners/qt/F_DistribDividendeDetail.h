// "Distribution des dividendes" (TFormDistribDividendeDetail): one dividend distribution, its dates, amount, number
// of shares and social-levy rate, and its beneficiaries with their computed and entered dividend, ICC and SSI
// amounts. The beneficiaries come in through the partner selection; each field's exit applies its check (the
// decision date required, a payment date of another distribution refused and put back, the ICC day forming a valid
// date, a rate of at most 100) and refreshes the totals and the SSI parts; the right-click menu forces an amount to
// zero. Opened from the result allocation, the decision date and the amount are locked. The rules are
// yearend/partners/DistribDividendeDetail.h's and CalculDividendeSSI.h's. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/DistribDividendeDetail.h"

namespace kel {

class TEditMonnaie;
class TLabelMonnaie;
class TFormSelectionAssocies;
class TFormEDIPAYE;
class TPrevisualisation;
class TFormPrev;
class TModificationFDP;
class TAttente;

class TFormDistribDividendeDetail : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormDistribDividendeDetail(QWidget* Parent = nullptr);
  ~TFormDistribDividendeDetail() override;

  // Shows distribution DivCode modally; AppelAffectResult locks its decision date and amount. EGestion
  // "Distribution de dividende non trouvée !" for a code without row.
  void AfficherFeuille(int32_t DivCode, bool AppelAffectResult);
  // The opening, without the modal run.
  void Preparer(int32_t DivCode, bool AppelAffectResult);

  // The exits of the fields; false when the value is refused (its warning shown).
  bool SortieDecision();
  bool SortiePaiement();
  bool SortieJourICC();
  bool SortieTaux();
  void SortieMontant();
  void SortieNbPart();
  // Leaving one of the four amounts (a) to (d) of the foreign-company panel (0 to 3).
  void SortieMontantSociete(int Index);
  // The right-click toggles on the current line: 0 the dividend, 1 the ICC, 2 the SSI part.
  void Forcer(int32_t Quoi);
  void SupprimerAssocie();
  void RecupererAssocies();
  // "&Associés...": the partners assistant, then the lines read again, their SSI parts recomputed and the totals.
  void OuvrirAssocies();
  // "&Commentaire...": the SSI refresh, then the extended rich-text editor on DIV_COMMENTAIRE; a correct text stored.
  void Commenter();
  // "Editions..." / "Distribution des dividendes": the print, after the rate's check, for a distribution with shares.
  void EditerDistribution();
  // "&Génération 2777": the checks and questions, then the header boxes of the payment date; "Génération terminée !".
  void Generer2777();
  // A "CERFA 2777" entry: the boxes computed and the pages of the short form (Abrege) or the full one previewed.
  void Apercu2777(bool Abrege);
  // "E&DI-Paiement...": refused for a SIREN with letters; else the EDI payment window given the total to pay.
  void PaiementEDI();
  // The 2777 entries and the EDI button for the payment date.
  void RafraichirMenus2777();
  // What the preview and the EDI window do once filled; by default they show.
  std::function<void(TPrevisualisation&)> MontrerApercu;
  std::function<void(TFormEDIPAYE&)> MontrerEDIPAYE;
  bool Notice2777D = false;
  std::string DateDePaiement;
  TPrevisualisation& Previsualisation2777() { return *FPrevisualisation; }
  // The filling of the previewed pages, whose buttons run their instructions.
  TModificationFDP& ModificationFDP() { return *FModificationFDP; }
  // The preview's "2777 version complète" (short form after 31/08/2018): the question, then the full form.
  void VersionComplete2777();
  QAction *ActionCerfa2777Avant = nullptr, *ActionCerfa2777D = nullptr, *ActionCerfa2777Apres = nullptr;
  QPushButton *BtnCommentaire = nullptr, *BtnGeneration2777 = nullptr, *BtnEDI = nullptr;
  QLabel* LabelInfoEDI = nullptr;
  // The legend "Montant forcé à zéro" (its colour, its hint) and the help on the lines' amounts.
  QLabel *LabelLegendeForce = nullptr, *LabelAideLignes = nullptr;
  // The print's preview; by default the print form's own.
  std::function<void(int32_t DivCode)> PrevisualiserEdition;
  // The closing's work: the SSI parts recomputed when the distribution has shares.
  void Fermeture();

  int32_t CodeDividende = 0;
  bool DateDecMtModif = false;
  std::vector<std::string> ListeDatePaiement;
  std::string DatePaieAvantModif;

  enum TColonne { colNom = 0, colNbPart, colDivCalc, colDivSaisi, colIccCalc, colIccSaisi, colSsiCalc, colSsiSaisi, colBaseSie };
  QLineEdit *MaskEditDecision = nullptr, *EditNbPart = nullptr, *EditTaux = nullptr, *MaskEditPaiement = nullptr,
            *EditJourICC = nullptr;
  TEditMonnaie* EditMontant = nullptr;
  // DIV_ASSIETTE_IS, DIV_NONCOMPRIS_IS, DIV_IS_DU, DIV_COMPRIS_IS; the panel shown when a line has a rate.
  std::array<TEditMonnaie*, 4> EditsSociete{};
  QWidget* PanelRetenue = nullptr;
  QLabel *LabelMoisICC = nullptr, *LabelTotalParts = nullptr, *LabelEcartParts = nullptr, *LabelErreurSSI = nullptr,
         *Label2561 = nullptr;
  TLabelMonnaie *LabelTotalAttribue = nullptr, *LabelEcartMontant = nullptr;
  QTableWidget* Grille = nullptr;
  QPushButton *BtnEditions = nullptr, *BtnSupprimer = nullptr, *BtnRecup = nullptr, *BtnAssocies = nullptr, *BtnCalculSSI = nullptr, *BtnFermer = nullptr;
  // The refresh image beside "Ca&lcul SSI...", shown and hidden with it.
  QLabel* ImageCalculSSI = nullptr;
  std::array<QAction*, 3> ActionsForcer{};
  QAction* ActionEditionDistribution = nullptr;
  TFormSelectionAssocies* SelectionAssocies = nullptr;

 protected:
  // Ctrl+F2 opens the number of shares that the firm-client database keeps closed.
  void KeyDown(QKeyEvent* Event) override;

 private:
  void RafraichirTotaux();
  void RecupererAssociesAttente(TAttente* Attente);
  void MontrerCalculSSI(bool Montrer);
  void ChargerLignes();
  void RecalculerSSIFenetre();
  void CelluleModifiee(QTableWidgetItem* Item);
  void MettreAJourMenu();
  void EcrireChamp(const std::string& Champ, const std::string& Valeur);
  void PreparerReports(TFormPrev& Moniteur);
  void PreparerPage(TFormPrev& Moniteur);
  TDateTime Paiement() const;
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::vector<TLigneDistribAffichee> FLignes;
  bool FChargement = false;
  bool FNbPartForce = false;
};

}  // namespace kel
