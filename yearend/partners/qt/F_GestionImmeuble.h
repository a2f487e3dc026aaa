// The building card of a property company's 2072 return (TFormGestionImmeuble, "Immeuble"): the address, the
// acquisition during the year and its year, the number of premises, the natures and deductions from the 2072 code
// lists, the accounts reference the building keeps across a sale of an earlier one, and the free-enjoyment holders;
// a navigator, "&Ajouter...", "&Chercher...", "&Supprimer...", "&Fermer". The rules are yearend/partners/Immeubles.h's;
// the buildings window opens it on its current building and reads back ImmModifie and Immeuble. Qt 6 Widgets, main
// thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TApercu2072;

// One line of a code-list box: its code and label (the blank first line: no code, label "0").
class TInfosImmeubleEDI {
public:
  TInfosImmeubleEDI(std::string Code, std::string Libelle) : FCode(std::move(Code)), FLibelle(std::move(Libelle)) {}
  const std::string& Code() const { return FCode; }
  const std::string& Libelle() const { return FLibelle; }

private:
  std::string FCode, FLibelle;
};

// The years of the building-tax returns naming the building (TVVI_CERFA's "...IM..._REF" cells holding its
// reference), in the order read, a year repeating the previous row's written once; joined by ";".
std::string AnneesDeclarationImmeubleTVVI(int32_t Reference);

class TFormGestionImmeuble : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionImmeuble(QWidget* Parent = nullptr);
  ~TFormGestionImmeuble() override;

  // IMM_CODE of the building shown at opening (0: the first); the building shown when the card closed.
  int32_t Immeuble = 0;
  // The building-tax (TVVI) context, set by the building-tax declaration before the opening and cleared when the
  // card closes: reference, address, built or unbuilt nature, surface, market value, free enjoyment and exclusion.
  bool AppelTVVI = false;
  // A building was stored since the card opened.
  bool ImmModifie() const { return FImmModifie; }
  // The rank of the current building in the 2072 cells, -1 when it has none.
  int32_t IndiceImmeuble() const { return FIndiceImmeuble; }
  TKELTable& TableImmeuble() { return *FTable; }

  // Shows the card modally.
  int AfficherFeuille();

  // The code-list boxes, in the order of their lists: first nature (EDI_RF2), second nature (EDI_RF3), deduction
  // for depreciation (EDI_RF4), specific deduction (EDI_RF5).
  enum TListe { lNatureA, lNatureB, lDeductionAmort, lDeductionSpe };
  std::array<QComboBox*, 4> Listes{};

  QLineEdit *EditNumero, *EditVoie, *EditComplement, *EditCodePostal, *EditVille, *EditLieuDit;
  QLabel* LabelPays;
  QPushButton *BtnPays, *BtnAucunPays;
  QCheckBox* CheckBoxAnnee;
  QLineEdit *EditAnneeAcquisition, *EditNbLocaux, *EditReferenceComptable;
  QLabel* LabelAideReference;
  // The TVVI context: "Référence de l'immeuble"; "Bâti" / "Non bâti", the nature (EDI_TI1 / EDI_TI2) and its
  // chooser, the surface unit (EDI_TI3, unbuilt) or the number of rooms (built), the surface, the market value,
  // "Jouissance gratuite", "Ne pas inclure dans la déclaration" and the years of the declarations naming it.
  QGroupBox *GroupeReferenceTVVI, *GroupeTVVI;
  QLineEdit *EditReference, *EditNatureTVVI, *EditUnite, *EditPieces, *EditSurface, *EditValeur, *EditAnneesTVVI;
  QRadioButton *RadioBati, *RadioNonBati;
  QPushButton *BtnNatureTVVI, *BtnUnite;
  QCheckBox *CheckBoxJouissance, *CheckBoxIncTVVI;
  void ChoisirNatureTVVI();
  void ChoisirUniteTVVI();
  // "Bâti" (Bati) or "Non bâti" checked: the nature data emptied, "m2" for built property.
  void ChangerBati(bool Bati);
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier;
  QPushButton *BitBtnAjouter, *BitBtnChercher, *BitBtnSupprimer, *BitBtnImmGratuit, *BitBtnFermer;
  // The building's 2072 annex 1 pages for the form year less one and for the form year ("CERFA 2072 - Millésime
  // %d"), and the help on the buildings' accounts plan ("2072 Plan comptable Immeuble").
  QPushButton *BtnCerfaPrecedent, *BtnCerfaCourant, *BtnAidePlan;
  // The form year of the 2072 layouts.
  int32_t MillesimeEnCours() const { return FMillesimeEnCours; }
  // "Immeuble non trouvé ! ..." without rank; else the warning, and on OK the pages of the building's rank for the
  // form year (less one when Precedent, for this preview only).
  void Previsualiser2072(bool Precedent);
  void OuvrirAidePlan2072();
  TApercu2072& Apercu2072() { return *FApercu2072; }

  // The current building checked and stored when it changed; false (warning, focus on the box) when a check fails.
  bool ValiderImmeuble();
  // The reference box left (building-tax context): a reference another building has, or none, is refused and the
  // one the box was entered with put back; 0 is refused and kept.
  bool QuitterReference();
  void Deplacer(TDBNavigator::TBouton Bouton);
  void AjouterImmeuble();
  void ChercherImmeuble();
  // The search of the TVVI context: the buildings with the label of their nature (column "Nature").
  void ChercherImmeubleTVVI();
  void SupprimerImmeubleCourant();
  void ChoisirPays();
  void AucunPays();
  void ImmeubleGratuit();
  // The widgets filled from the current row.
  void AfficherImmeuble();

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void Construire();
  void ChargerListes();
  void PositionnerListes();
  bool ConfirmerFermeture();
  std::string CodeListe(TListe Liste) const;
  bool AdresseVide() const;
  void AfficherContexte();
  void AfficherNatureTVVI();
  bool SansNatureTVVI() const;
  QGroupBox *FGroupeAdresse = nullptr, *FGroupeNatures = nullptr, *FGroupeRecettes = nullptr;
  QFormLayout* FFormAdresse = nullptr;
  QLabel *FLabelUnite = nullptr, *FLabelPieces = nullptr;
  std::string FNatureB, FNatureTVVI = "0", FUnite;
  int32_t FRefImm = 0;

  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  std::array<std::vector<TInfosImmeubleEDI>, 4> FInfos;
  std::string FPays;
  bool FImmModifie = false;
  int32_t FIndiceImmeuble = -1;
  bool FAffichage = false;
  int32_t FMillesimeEnCours = 0;
  std::unique_ptr<TApercu2072> FApercu2072;
};

}  // namespace kel
