// The entered members' tax forms in the preview (see ApercuSaisiesGroupe.h).
#include "yearend/corporatetax/qt/ApercuSaisiesGroupe.h"

#include <filesystem>

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/group/GestSocMembres.h"

namespace kel {

namespace {

// The filled sheet as the field actions see it.
class TFormulaireSaisieGroupe : public IFormulaireChamps {
public:
  explicit TFormulaireSaisieGroupe(TModificationFDP& FDP) : FFDP(FDP) {}
  void EnChaineRubrique(const std::string& Zone, const std::string& Texte) override { FFDP.Feuille().EnChaineRubrique(Zone, Texte); }
  void EnDecimalRubrique(const std::string& Zone, double Valeur) override { FFDP.Feuille().EnDecimalRubrique(Zone, Valeur, false); }
  void LancerCalculs() override { FFDP.Feuille().LancerCalculs(); }

private:
  TModificationFDP& FFDP;
};

// An entered member has no accounts to detail: the detail buttons are refused before they reach an editor.
class TSansEditeurDetailGroupe : public IFenetreEditeurDetail {
public:
  bool AfficherFeuille(bool) override { return false; }
};

// Background given to the field RESULTAT_FISCAL when the sheet takes it over for entry.
constexpr TColor CouleurResultatFiscal = 12571565;

}  // namespace

// Sets up what typing and printing share; ModeInteraction and the entry sheet are set by each of
// the two methods before it shows the preview. Groupe is kept by reference and must outlive this
// object.
TApercuSaisiesGroupe::TApercuSaisiesGroupe(TGestSocMembres& Groupe)
    : FGroupe(Groupe), FPrevisualisation(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()) {
  TPrevisualisation& p = *FPrevisualisation;
  p.FctCode = "QGEN";
  p.SetWindowState(Qt::WindowMaximized);
  p.SetZoom(100);
  TFormPrev& m = p.Moniteur();
  m.AfficherMessage = false;
  // While typing, every field belongs to member FLsmSaisie. While printing, the document number
  // picks the member: with FMembresDocuments {4, 4, 7}, document 2 takes the identity of member 7.
  // A number outside the list gives member 0 and a single space.
  m.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& Champ) {
    int32_t lsm = FLsmSaisie;
    if (lsm == 0) {
      const int i = M.NumeroEtat();
      lsm = i >= 0 && static_cast<size_t>(i) < FMembresDocuments.size() ? FMembresDocuments[static_cast<size_t>(i)] : 0;
    }
    Champ.SetEnChaine(lsm == 0 ? std::string(" ") : FGroupe.ValeurChampSaisi(lsm, Champ.Code(), FLsmSaisie != 0));
  };
  TFormModificationFDP& f = FModificationFDP->Feuille();
  f.FermeOp = foValider;
  // The fiscal result is typed on the forms of an entered member, its field marked as such.
  f.SurAffilierRubrique = [](TCModification&, TCRubrique& Champ) {
    if (Champ.CleDeFusion() != "RESULTAT_FISCAL") return;
    Champ.NiveauTab = ntModif;
    Champ.Transparent = false;
    Champ.SetColor(CouleurResultatFiscal);
    Champ.Font.Couleur = clBlack;
  };
  f.SurClickBoutons = [this](TCBouton& Bouton) {
    if (UpperCase(Bouton.Instructions).rfind("@DETAIL", 0) == 0) {
      KelMessageDlg::Afficher("Opération impossible sur un dossier saisi !", mtInformation, mbOKSeul);
      return;
    }
    ExecuterActionFenetre([this, &Bouton] {
      TFormulaireSaisieGroupe formulaire(*FModificationFDP);
      TSansEditeurDetailGroupe sansEditeur;
      ExecuterActionChamp(formulaire, sansEditeur, Bouton.Instructions, FGroupe.FMillesimeGroupe, FGroupe.DateFinGroupes);
    });
  };
  // A replacement must return only when the user has finished with the preview, because
  // SaisirEtats saves as soon as this call comes back.
  MontrerApercu = [](TPrevisualisation& P) { P.Previsualiser(); };
}

// Placed where the preview types are complete, which the unique_ptr members need for deletion.
TApercuSaisiesGroupe::~TApercuSaisiesGroupe() = default;

void TApercuSaisiesGroupe::LancementEditionsSaisies(int32_t CodeLsm) {
  std::vector<TGestSocMembres::TDocumentSaisi> documents;
  std::vector<std::string> absents;
  {
    TAttente attente("AttenteEditionSaisie");
    attente.SetTitre("Patientez");
    // The handler fills documents and absents by reference, and both are read right after
    // Executer, so the work must be over when the wait window returns.
    attente.SurTraitement = [&](TAttente* Sender) {
      documents = FGroupe.PreparerEditionsSaisies(CodeLsm, [Sender](const std::string& Texte) {
        if (Sender != nullptr) Sender->SetTexte(Texte);
      }, absents);
    };
    attente.Executer();
  }
  // A form of the vintage that is not installed is said rather than left out unnoticed.
  for (const std::string& e : absents) KelMessageDlg::Afficher(Format("Cerfa %s non trouvé !", e), mtWarning, mbOKSeul);
  if (documents.empty()) {
    KelMessageDlg::Afficher("Aucun état à afficher.", mtInformation, mbOKSeul);
    return;
  }
  TPrevisualisation& p = *FPrevisualisation;
  // The same preview object also serves typing, which turns interaction on and attaches the entry
  // sheet; both are undone here so that printed forms stay closed to entry.
  p.Moniteur().ModeInteraction = false;
  p.Moniteur().FenetreFDP = nullptr;
  p.ViderListeEtats();
  p.ListeEtats().clear();
  p.NomEtats().clear();
  // Zero makes the dynamic fields look up their member by document number instead of using a
  // single typed one.
  FLsmSaisie = 0;
  FMembresDocuments.clear();
  for (const TGestSocMembres::TDocumentSaisi& d : documents) {
    p.AjouterEtat(d.Nom, d.Source);
    // Added in step with AjouterEtat: the position in this list has to equal the document number
    // in the preview.
    FMembresDocuments.push_back(d.LsmCode);
  }
  MontrerApercu(p);
}

// All layouts are checked before PreparerSaisie runs, so an empty list or one missing form returns
// false with no value prepared and no preview shown.
bool TApercuSaisiesGroupe::SaisirEtats(int32_t LsmCode, const std::vector<std::string>& Etats) {
  if (Etats.empty()) return false;
  std::vector<std::string> champs;
  for (const std::string& e : Etats) {
    const std::string chemin = FGroupe.CheminEtatGroupe(e);
    if (!std::filesystem::exists(chemin)) {
      KelMessageDlg::Afficher(Format("Cerfa %s non trouvé !", e), mtWarning, mbOKSeul);
      return false;
    }
    TStringList l;
    ListerRubriquesEtat(chemin, l, false);
    for (const std::string& r : l) {
      const size_t pv = r.find(';');
      // An entry "A;KEY" gives "KEY", cut to 32 characters. A field present on two forms is passed
      // twice.
      champs.push_back((pv == std::string::npos ? r : r.substr(pv + 1)).substr(0, 32));
    }
  }
  {
    TAttente attente("Attente2258");
    attente.SetTitre("Patientez");
    attente.SurTraitement = [&](TAttente*) { FGroupe.PreparerSaisie(LsmCode, champs); };
    attente.Executer();
  }
  TPrevisualisation& p = *FPrevisualisation;
  // Turned on at each call, as a print in between leaves the preview without interaction or entry
  // sheet.
  p.Moniteur().ModeInteraction = true;
  p.Moniteur().FenetreFDP = FModificationFDP.get();
  p.ViderListeEtats();
  p.ListeEtats().clear();
  p.NomEtats().clear();
  FLsmSaisie = LsmCode;
  FMembresDocuments.clear();
  for (const std::string& e : Etats) p.AjouterEtat(e.substr(0, 6), FGroupe.CheminEtatGroupe(e) + ";DB_TEMP;TMP_REGROUP_GROUPES");
  // Puts FLsmSaisie back to 0 on every way out, including an exception from the preview or the
  // save; otherwise later evaluations would still take this member's identity. It is declared
  // after the assignment and so covers all that follows.
  struct TFin {
    int32_t& Lsm;
    ~TFin() { Lsm = 0; }
  } fin{FLsmSaisie};
  MontrerApercu(p);
  // One save: only the 2058-ES and the 2069-RCI have a rule of their own, and each is a single form.
  FGroupe.EnregistrerSaisie(LsmCode, Etats.front());
  return true;
}

}  // namespace kel
