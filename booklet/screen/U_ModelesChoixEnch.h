// The booklet models as the generation screen uses them: firm models (MODELE and INFOS_MODELE of the firm's
// accounting base, "DB_C_COMPTA", offered to a dossier only when their criteria fit it) and dossier models
// (the same tables of the dossier's base, "DB_D_COMPTA"); loading one into the screen, saving the screen into
// one, the model chosen when the screen opens and the model remembered when it closes.
//
// A model's lines are applied in the order they were written (their keys grow with each line), so a period's
// box is ticked before its saved dates are typed in. The screen's controls are reached through
// IReglagesModele, the selection list through TSelectionEtats.
//
// Guarantees: a save runs in one level of the model's base: the old lines and the new ones change together or
// not at all. Texts reach SQL only as quoted literals.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELListes.h"

namespace kel {

class TKELDataBase;
class TSelectionEtats;
class TBibliothequeEnchainements;

// The screen's option controls, by the names a model's lines give them.
class IReglagesModele {
public:
  virtual ~IReglagesModele() = default;
  // The option lines of a save, in their order (the name, then the value).
  virtual std::vector<std::pair<std::string, std::string>> Reglages() const = 0;
  // One option line of a model; a name no control has is ignored.
  virtual void Appliquer(const std::string& Nom, const std::string& Valeur) = 0;
  // After a load: the model carried its own periods (the end of period 1 marked when it is the revision date),
  // or the periods are reset from the dossier's exercises.
  virtual void PeriodesChargees(bool PeriodesDuModele) = 0;
};

// A firm model's applicability to the open dossier.
struct TCriteresModeleCabinet {
  std::string Naf, PlanReference, RegimeFiscal;
  char Imposition = '\0', GroupeType = '\0';
  bool CentreAgree = false;  // PAR_ID_OGA set
};
TCriteresModeleCabinet CriteresModeleCabinetEnCours();

// The firm model the dossier uses (PAR_MOD_CAB), 0 for its own models.
int32_t ModeleCabinetDossier();

struct TModeleChoixEnch {
  int32_t Code = 0;
  std::string Libelle;
  bool Defaut = false, Dernier = false;
  std::string Naf, PrCode, Imp, RegFisc, GrpType, Oga;
};
bool ModeleCabinetCompatible(const TModeleChoixEnch& Modele, const TCriteresModeleCabinet& Dossier);
// MODELE in code order: the dossier's whole (DB_D_COMPTA), or the firm's (DB_C_COMPTA) that fit the dossier.
std::vector<TModeleChoixEnch> ModelesDuType(bool ModeleDossier, const TCriteresModeleCabinet& Dossier);

class TModelesChoixEnch {
public:
  TModelesChoixEnch(TBibliothequeEnchainements& Bibliotheque, TSelectionEtats& Selection, IReglagesModele& Reglages);

  // The kind of the current model and the alias of its tables.
  bool ModeleDossier() const { return FModeleDossier; }
  const std::string& BDDModele() const { return FBDDModele; }
  void AffecterBaseTable(bool ModeleDossier);
  // MODELE of the current kind in code order (a firm's filtered for the dossier).
  std::vector<TModeleChoixEnch> Modeles() const;

  // EGestion "Modèle non trouvé !" (a code above 0), or "Aucun modèle sélectionné !", for a code the
  // non-empty MODELE does not hold.
  void ChargerModele(int32_t Code);
  // Code 0: a new model of that label. EGestion "Le modèle n'existe pas dans la base !" when the model to
  // rewrite is gone (nothing written).
  void EnregistrerModele(int32_t Code, const std::string& Libelle);

  // "&Nouveau...": Confirmer asked first for an empty list (No stops), Saisir the label (proposed empty for a
  // dossier model, the current label for a firm one; false: cancelled). A firm model turns the screen to the
  // dossier kind: a new model is always a dossier model. A blank label is refused through Avertir and the
  // steps start again. True when a model was made.
  bool NouveauModele(const std::function<bool(const std::string&)>& Confirmer,
                     const std::function<bool(std::string&)>& Saisir,
                     const std::function<void(const std::string&)>& Avertir);
  // "&Enregistre...": without a current model Avertir says to make one first; otherwise, when Confirmer
  // agrees, a dossier model is rewritten under its code and a firm model saved as a new dossier model of the
  // same label. True when saved.
  bool EnregistrerModeleCourant(const std::function<bool(const std::string&)>& Confirmer,
                                const std::function<void(const std::string&)>& Avertir);

  // The drop-down "Liste": the kind chosen, then the models window (Choisir: true on its OK, the model taken
  // in Code, 0 for none). OK loads the model taken; cancelled, the kind before comes back and its model is
  // loaded again, a firm model no longer fitting the dossier giving way, with Information, to the first
  // dossier model. An empty MODELE leaves no current model.
  void ChoisirDansListe(bool ModeleDossier, const std::function<bool(int32_t& Code)>& Choisir,
                        const std::function<void(const std::string&)>& Information);

  // The model of the screen's opening (the dossier's PAR_MOD_CAB for the kind, the default model, else the
  // last used, else the first). Information shows the message of a firm model no longer found.
  void ChoisirModeleOuverture(const std::function<void(const std::string&)>& Information);
  // On leaving: an empty MODELE gets "MODELE CREE AUTOMATIQUEMENT", a changed model is rewritten when
  // Confirmer agrees; the model is marked last used and the dossier remembers it. Nothing without Acces or
  // once done.
  void MemoriserModele(bool Acces, const std::function<bool(const std::string&)>& Confirmer);

  int32_t ModeleEnCours = 0;
  std::string LibelleModele;
  // Stamps of the cover page and of the summary.
  TStringList ListeTamponSommaire{"", ""};
  bool SauvegardeDejaEffectue = false;
  TCriteresModeleCabinet CriteresCabinet;

private:
  TKELDataBase& Base() const;
  TBibliothequeEnchainements& B;
  TSelectionEtats& S;
  IReglagesModele& R;
  bool FModeleDossier = true;
  std::string FBDDModele = "DB_D_COMPTA";
};

}  // namespace kel
