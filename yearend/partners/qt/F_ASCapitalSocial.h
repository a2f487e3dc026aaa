// "Capital social" (TFormASCapitalSocial), the share capital assistant: for the exercise of the revision date, the
// start amount, the shares issued and redeemed (number and nominal value) and the number of shares at the end are
// typed, the other figures derived (yearend/partners/CapitalSocial.h), the end number compared with the partners'
// shares, and the figures generated as extra-accounting values through the assistants' preview. It opens the
// partners assistant, the partners statement and the attendance sheet. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <map>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/CapitalSocial.h"

namespace kel {

class TFormEditionAsEtatAssocies;
class TGenerationES;
class TPrevisualisation;

// The seven figures as the window shows them.
struct TEnregCapitalSocial {
  Currency MtDebEx, NbEmises, ValEmises, NbRemb, ValRemb, NbFin, ValFin;
  bool operator==(const TEnregCapitalSocial&) const = default;
};

extern const char* const MsgModifsCapitalFermer;
extern const char* const MsgModifsCapitalEdition;

class TFormASCapitalSocial : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormASCapitalSocial(QWidget* Parent = nullptr);
  ~TFormASCapitalSocial() override;

  // "&Associés..." offered to the collaborators holding "CGAS" (the partner register brought up to date first);
  // then the window, modally, when the revision settings are complete.
  int AfficherFeuille();
  // Places the revision date and loads the stored figures.
  void Initialisation();
  Currency InitMontantFinEx();
  // Also shows the partners' total.
  Currency InitNbPartFinEx();
  TEnregCapitalSocial ChargementEnreg() const;
  bool VerifEnreg() const { return !(ChargementEnreg() == EnregEnCours); }
  bool EnregVide() const { return EnregEnCours == TEnregCapitalSocial{}; }
  bool VerifORIUtilise() const { return FCapital.Utilise(); }

  // "&Créer extra-cpt...": the eight values previewed (written without preview when GenAuto).
  void Generer();
  void OuvrirAssocies();
  // "Annexe Capital social...": the page "BIC_ANN_CAP_SOC.VRE" of the statements folder, its groupings computed
  // over the exercise up to the revision date.
  void EditerAnnexe();
  TPrevisualisation* ApercuAnnexe() const { return FApercuAnnexe.get(); }
  void EditerEtatAssocies();
  void OuvrirFeuillePresence();

  int32_t Periode = -1, MoisExtra = 0;
  bool ModeModif = false;
  TEnregCapitalSocial EnregEnCours;
  // The amount each edit held when last loaded or computed: a text the edit only formats anew (on entering it) is
  // no change.
  std::map<TEditMonnaie*, Currency> FMontantsEdits;
  bool GenAuto = false;
  bool SaisieAnaAutoGenEcr = false;
  TORIGenRetour* ORIGenRetour() const { return FORIGenRetour.get(); }
  const std::string& MessageVerification() const { return FMessageVerification; }
  const TCapitalSocial& Capital() const { return FCapital; }

  TEditMonnaie *EditMtDebEx = nullptr, *EditNbEmises = nullptr, *EditValEmises = nullptr, *EditNbRemb = nullptr, *EditValRemb = nullptr,
               *EditNbFin = nullptr;
  TLabelMonnaie *LabelNbDeb, *LabelValDeb, *LabelMtEmises, *LabelMtRemb, *LabelValFin, *LabelMtFin;
  TLabelMonnaie *LabelTotalAssocies, *LabelEcart;
  QLabel *LabelTitreTotalAssocies, *LabelTitreEcart;
  QPushButton *BitBtnCreer, *BitBtnAssocies, *CBoutonEditions, *BitBtnFermer;
  QAction *ActionAnnexe = nullptr, *ActionEtatAssocies = nullptr, *ActionFeuillePresence = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // From the edits into the figures, derived (start amount alone: only its nominal value), shown.
  void Modifie(TEditMonnaie* Edit);
  void Afficher();
  // The unsaved-changes question with its message: false when the command stops (Cancel).
  bool Continuer(const char* Message);
  bool ConfirmerFermeture();

  TCapitalSocial FCapital;
  bool FChargement = false;
  bool FAssociesAutorises = false;
  std::unique_ptr<TORIGenRetour> FORIGenRetour;
  std::string FMessageVerification;
  std::unique_ptr<TFormEditionAsEtatAssocies> FEtatAssocies;
  std::unique_ptr<TPrevisualisation> FApercuAnnexe;
  std::unique_ptr<TGenerationES> FGenerationAnnexe;
};

}  // namespace kel
