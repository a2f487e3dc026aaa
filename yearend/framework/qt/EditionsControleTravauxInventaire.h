// The prints of the inventory-work control: the annexes of the accrued and prepaid items (each a main layout over
// the groupings it uses, then its detail layout over the dossier's detail file, else the delivered one), the
// extra-accounting input pages of the dossier's tax regime and the tax-package extract (those pages, then the
// eight annex states). The groupings of the main layouts are computed by the booklet's engine into "TMP_REGROUP"
// over the dossier's five exercises before the preview. Main thread; a dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"

namespace kel {

class IFenetreEditeurDetail;
class TCChampDynamique;
class TCModification;
class TFormPrev;
class TGenerationES;
class TModificationFDP;
class TPrevisualisation;

// The extract of the tax package of a key (the dossier's reference chart then its fiscal regime): the index of
// the first of "AGRRN", "AGRRS", "BICRN", "ASSRN", "AESRN", "SCMRN", "BICRS", "ASSRS", "AESRS", "BNC", "BNA",
// "NOT" found inside it, -1 when none is.
int32_t TypeExtraitLiasse(const std::string& Cle);
// The extra-accounting input pages' layouts of an extract type (none for -1).
std::vector<std::string> PagesSaisieExtraComptable(int32_t Type);

// A filled page of a previewed questionnaire refreshed: the answers of its modified fields stored
// (EnregistrerReponsesLCB), then each of its dynamic calculations given to Es's groupings.
void EnregistrerPageQuestionnaire(TCModification& Feuille, TGenerationES& Es);

enum TAnnexeCtrlInv { aciCAP, aciCCA, aciPAR, aciPCA };
struct TEtatsAnnexeCtrlInv {
  std::string Sigle;  // "CAP"...
  std::string Nom, Vre;                        // the main layout
  std::string NomDetail, VreDetail, TableDetail;  // the detail layout
};
// The two states of an annex; Npc2025: the dossier uses the 2025 chart of accounts (CAP and PAR have their own
// main layout then).
TEtatsAnnexeCtrlInv EtatsAnnexeCtrlInv(TAnnexeCtrlInv Annexe, bool Npc2025);

// The detail statement editor's window, which stands above this library: the program gives it at start-up. The
// detail actions of the page-background editor's buttons show it; without it they say it is not available.
void DefinirFenetreEditeurDetailCtrlInv(std::function<IFenetreEditeurDetail*()> Fenetre);

// The text of the "Millésime" edit once typed: a text without "20" becomes "20".
std::string TexteMillesimeCtrlInv(const std::string& Texte);

class TEditionsControleTravauxInventaire {
public:
  explicit TEditionsControleTravauxInventaire(int32_t Millesime);
  ~TEditionsControleTravauxInventaire();

  // The year of the annex layouts.
  int32_t Millesime;

  // "Annexe CAP" and the like: when the main layout is missing in the year's folder the user is told and the
  // year becomes that of the current layouts. Then the states computed and given to Sortir.
  void ImprimerAnnexe(TAnnexeCtrlInv Annexe);
  // "Saisie extra comptable" (Extrait false) or "Extrait liasse fiscale" (the pages, then the eight annex states
  // of the current layouts' year).
  void ImprimerSaisieExtraComptable(int32_t Type, bool Extrait);

  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  TGenerationES& GenEs() { return *FGenEs; }
  // The page-background editor the preview's interaction opens on a sheet: its buttons run their instructions
  // for the year Millesime; its refresh writes the sheet's modified groupings into EXTRA_COMPTABLE (month 0: the
  // grouping's text and N value; EGestion "Regroupement "%s" non calculé !" for one not computed) and hands its
  // computed dynamic fields back to the grouping engine.
  TModificationFDP& ModificationFDPCtrlInv() { return *FModificationFDP; }
  void ModificationFDPCtrlInvRafraichissement(TCModification& Feuille);
  // A button's instructions for the year Millesime (a detail action in the program's detail window); the print's
  // tables declared again afterwards.
  void ExecuterBouton(const std::string& Instructions);
  // What a print does with the states once computed: the preview shown, by default.
  std::function<void(TPrevisualisation&)> Sortir;
  // Per state of the last print: its detail table, empty for a main layout.
  std::vector<std::string> TablesDetail;

private:
  void AjouterEtat(const std::string& Vre, int32_t Annee, const std::string& Nom, const std::string& Table);
  void AjouterAnnexe(TAnnexeCtrlInv Annexe, int32_t Annee, bool Npc2025);
  void Calculer(const std::vector<std::string>& Fichiers);
  void SurAvantImprimerEtat(TFormPrev& Moniteur);
  void SurEvaluerDynas(TFormPrev& Moniteur, TCChampDynamique& Champ);

  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TGenerationES> FGenEs;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::vector<int32_t> FAnnees;  // per state: the year of its folder
  TPeriodes FPer{};
};

}  // namespace kel
