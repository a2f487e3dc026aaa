// The group declarations of a tax group's head: one copy of a group form per member, from each member dossier
// kept in the firm and each member typed by hand in the head's dossier, numbered 0001 upward, and for most
// forms a head copy numbered 9999.
#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Format.h"

namespace kel {

using namespace tdfc;

namespace {

// A group form: its member states and layouts, its head layouts and the member record's label.
struct TFormulaireGroupe {
  // Base is the key GenererEtatsGroupe compares with CodeBase, exact match. The three fields after
  // it may hold several names parted by ';', as 2257 does with four states and four layouts, while
  // 2069A has one state spread over six layouts.
  const char* Base;
  const char* EtatsMembre;
  const char* LayoutsMembre;
  const char* LayoutsTete;
  const char* Libelle;
};
// A form without a row here is still generated: GenererEtatsGroupe then uses the base code plus
// "F" as member state, with empty layouts and label. 2029H is the one row with '#' in its layout
// names, and the one form given indices 1 to 9.
const TFormulaireGroupe FormulairesGroupe[] = {
    {"2058ER", "2058ERF", "2058ERF-1.VRE", "2058ERM-1.VRE", "Rectifications apportées au résultat Fille"},
    {"2058PAP", "2058PAPF", "2058PAPF-1.VRE", "2058PAPM-1.VRE", "Rectifications apportées ... +/- value LT"},
    {"2029F", "2029FF", "2029FF-1.VRE", "2029FM-1.VRE", "Etat suivi déficits ordinaires ..."},
    {"2029H", "2029HF_001", "2029HF#-1.VRE", "2029HM#-1.VRE", "Etat détermination déficits subit par les sociétés..."},
    {"2069A", "2069A", "2069A1-1.VRE;2069A2-1.VRE;2069A3-1.VRE;2069A4-1.VRE;2069A5-1.VRE;2069A6-1.VRE",
     "2069AM1-1.VRE;2069AM2-1.VRE;2069AM3-1.VRE;2069AM4-1.VRE;2069AM5-1.VRE;2069AM6-1.VRE", "Crédit d'impôt recherche"},
    {"2069A1", "2069A1", "2069A1P1-1.VRE;2069A1P2-1.VRE;2069A1P3-1.VRE", "2069A1MP1-1.VRE;2069A1MP2-1.VRE;2069A1MP3-1.VRE",
     "Crédit d'impôt recherche annexe1"},
    {"2069A2", "2069A2", "2069A2P1-1.VRE;2069A2P2-1.VRE", "2069A2MP1-1.VRE;2069A2MP2-1.VRE",
     "Crédit d'impôt recherche annexe2"},
    {"2069A3", "2069A3", "2069A3P1-1.VRE;2069A3P2-1.VRE", "2069A3MP1-1.VRE;2069A3MP2-1.VRE", ""},
    {"2069RCI", "2069RCI", "2069RCI-1.VRE", "2069RCIM-1.VRE", "Réductions et crédits d'impôt de l'exercice"},
    {"2260", "22601;22602;22603;22604;22605;22606;22607",
     "22601-1.VRE;22602-1.VRE;22603-1.VRE;22604-1.VRE;22605-1.VRE;22606-1.VRE;22607-1.VRE",
     "2260M1-1.VRE;2260M2-1.VRE;2260M3-1.VRE;2260M4-1.VRE;2260M5-1.VRE;2260M6-1.VRE;2260M7-1.VRE;",
     "Déclaration spéciale en cas de fusion."},
    {"2066", "2066", "20661-1.VRE;20662-1.VRE;20663-1.VRE", "2066M1-1.VRE;2066M2-1.VRE;2066M3-1.VRE",
     "I.S. déclaration complémentaire Fille"},
    {"2257", "22571;22572;22573;22574", "22571-1.VRE;22572-1.VRE;22573-1.VRE;22574-1.VRE",
     "2257M1-1.VRE;2257M2-1.VRE;2257M3-1.VRE;2257M4-1.VRE", "Etat déclaration de la politique de prix de transfert"},
    {"2258", "22581;22582;22583;22584;22585", "22581-1.VRE;22582-1.VRE;22583-1.VRE;22584-1.VRE;22585-1.VRE",
     "2258M1-1.VRE;2258M2-1.VRE;2258M3-1.VRE;2258M4-1.VRE;2258M5-1.VRE", "Etat déclaration pays par pays"},
    {"2079ART", "2079ART", "2079ART1-1.VRE;2079ART2-1.VRE", "2079ARTM1-1.VRE;2079ARTM2-1.VRE",
     "Crédit d'impôt métiers d'art"},
    {"2069D", "2069D", "2069D1-1.VRE;2069D2-1.VRE", "2069DM1-1.VRE;2069DM2-1.VRE", "Crédit d'impôt pour investis. en Corse"},
    {"20579A", "20579AF", "", "", "Crédit d'impôt apprentissage Fille"},
    {"2029E", "2029EF", "", "", "Etat détermination déficits subit par les sociétés..."},
    {"2029G", "2029GF", "", "", "Calcul déficits reportables perdus..."},
};

// The forms whose copies leave out the members not fiscally integrated.
bool SansMembresNonIntegres(const std::string& Base) {
  // A form of the table that is not listed here, such as 2029H, 2069A1 or 2258, gets a copy for
  // the non-integrated members too. A new row in FormulairesGroupe therefore needs a decision here
  // as well.
  return Parmi(Base, {"2257", "2058ER", "2058PAP", "2029F", "2069A", "2069A12", "2069RCI", "2260", "2066", "2058ES",
                      "2079ART", "2069D"});
}

// Min and Max bound the repetition index of the state; both are 0 for a state without one. TDFC
// receives the base code of the form, so member and head records of one form share it while their
// Code differs.
TRensEtat Enregistrement(const std::string& Code, const std::string& Vre, const std::string& TDFC,
                         const std::string& Libelle, int32_t Min, int32_t Max) {
  TRensEtat e;
  e.CodeEtat = Code;
  e.Vre = Vre;
  e.TDFC = TDFC;
  e.LibelleEtat = Libelle;
  e.IndiceMin = Min;
  e.IndiceMax = Max;
  e.TypeRepForm = 'F';
  return e;
}

// Plain copy of a DOSSIER row, so that the group can be walked without a query open. Sortie picks
// the copies of GenererEtat2058ES, NonIntegre drops copies in GenererEtatsGroupe.
struct TDossierGroupe {
  std::string Code;
  bool Sortie = false;
  bool NonIntegre = false;
};

// The dossiers of the open firm in the group of the head, in the database's order.
std::vector<TDossierGroupe> DossiersDuGroupe(const std::string& CodeTete) {
  std::vector<TDossierGroupe> r;
  // The second half of the OR brings in the head's own dossier, which thus gets a numbered copy
  // like its members, apart from the 9999 one. There is no ORDER BY, so the numbers follow
  // whatever order the database returns.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", Format("SELECT CAB_CODE, DOS_CODE, DOS_GRP_MERE, DOS_GRP_SORTIE, DOS_GRP_NON_INTEGRE_FISC FROM DOSSIER "
                            "WHERE CAB_CODE = %s AND (DOS_GRP_MERE = %s OR DOS_CODE = %s)",
                            Litteraux().Texte(CodeCabinetEnCours()), Litteraux().Texte(CodeTete),
                            Litteraux().Texte(CodeTete)));
  for (; !q->Eof(); q->Next())
    r.push_back({q->FieldByName("DOS_CODE").AsString(), q->FieldByName("DOS_GRP_SORTIE").AsBoolean(),
                 q->FieldByName("DOS_GRP_NON_INTEGRE_FISC").AsBoolean()});
  return r;
}

// The members typed by hand in the open dossier, by code: code and leaving flag.
std::vector<std::pair<int32_t, bool>> MembresSaisis() {
  // Reads the database of the dossier open at the time of the call, so the head must have been
  // reopened first. The order by LSM_CODE keeps the numbering of the typed members stable from one
  // run to the next.
  std::vector<std::pair<int32_t, bool>> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT LSM_CODE, LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = '$$$$' ORDER BY LSM_CODE");
  for (; !q->Eof(); q->Next())
    r.emplace_back(q->FieldByName("LSM_CODE").AsInteger(), q->FieldByName("LSM_CESSEE_MEMBRE").AsBoolean());
  return r;
}

}  // namespace

void TGenerationTDFC::OuvrirDossierEDI(const std::string& Code) {
  // Members, head and the caller's dossier are all opened through here in the group code, hence
  // with the same flags.
  OuvrirDossierGeneral(Code, ApplicationsDossier, true, false, true, false, false);
}

void TGenerationTDFC::TransfererEtats(TListeEtats& Source, TListeEtats& Cible) {
  // Whatever Cible held is dropped first. ParcourirGroupe relies on that when it restores: the
  // member and head states left in ListeEtatTransmis vanish before the caller's come back.
  Cible.clear();
  while (!Source.empty()) DeplacerEtat(Source, Cible, Source.size() - 1);
}

std::string TGenerationTDFC::CodeDossierTeteGroupe() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", Format("SELECT DOS_GRP_TYPE, DOS_GRP_MERE, DOS_GRP_NON_INTEGRE_FISC FROM DOSSIER WHERE CAB_CODE = %s "
                            "AND DOS_CODE = %s",
                            Litteraux().Texte(CodeCabinetEnCours()), Litteraux().Texte(CodeDossierEnCours())));
  // An empty result covers both a dossier without a row and one left out of fiscal integration.
  // Otherwise a dossier of type "M" is its own head, and any other answers with the code of its
  // mother.
  if (q->Eof() || q->FieldByName("DOS_GRP_NON_INTEGRE_FISC").AsBoolean()) return std::string();
  if (q->FieldByName("DOS_GRP_TYPE").AsString() == "M") return CodeDossierEnCours();
  return q->FieldByName("DOS_GRP_MERE").AsString();
}

// Runs Copies with the caller's list put aside, then gives the list back. On a normal return the
// dossier is not checked here, so Copies must itself have reopened the one it started from. A
// plain return inside Copies leaves only the lambda, and the list is still restored.
void TGenerationTDFC::ParcourirGroupe(const std::function<void()>& Copies) {
  const std::string ouvert = CodeDossierEnCours();
  TListeEtats misDeCote;
  TransfererEtats(ListeEtatTransmis, misDeCote);
  try {
    Copies();
  } catch (...) {
    // The dossier and the list the caller had, whatever member failed.
    try {
      // A failure can come between a closing and an opening, hence the test on DossierOuvert
      // before closing. An error while reopening is swallowed, so that the list is restored anyway
      // and the first exception is the one rethrown.
      if (CodeDossierEnCours() != ouvert) {
        if (DossierOuvert()) FermerDossierGeneral(ApplicationsDossier, false);
        OuvrirDossierEDI(ouvert);
      }
    } catch (...) {
    }
    TransfererEtats(misDeCote, ListeEtatTransmis);
    throw;
  }
  TransfererEtats(misDeCote, ListeEtatTransmis);
}

// Works in up to three passes: the dossiers of the group, the members typed in the head's dossier,
// then the head copy. Sortie is appended to and not cleared, and one counter runs through the
// first two passes.
void TGenerationTDFC::GenererEtatsGroupe(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie,
                                         const std::string& CodeBase, const std::string& CodeTete) {
  const auto f = std::find_if(std::begin(FormulairesGroupe), std::end(FormulairesGroupe),
                              [&](const TFormulaireGroupe& x) { return CodeBase == x.Base; });
  const TFormulaireGroupe formulaire =
      f != std::end(FormulairesGroupe) ? *f : TFormulaireGroupe{"", "", "", "", ""};
  const std::string etatsMembre = f != std::end(FormulairesGroupe) ? formulaire.EtatsMembre : CodeBase + "F";
  ParcourirGroupe([&] {
    const std::string tete = CodeDossierEnCours();
    ViderListeEtatTransmis();
    // One member record serves every copy of the form; only the open dossier or the filled values
    // change between copies.
    const TRensEtat membre = Enregistrement(etatsMembre, formulaire.LayoutsMembre, CodeBase, formulaire.Libelle,
                                            CodeBase == "2029H" ? 1 : 0, CodeBase == "2029H" ? 9 : 0);
    ListeEtatTransmis.emplace_back(etatsMembre, membre);
    EtatNeant.emplace_back(CodeBase, membre);
    int32_t compteur = 1;
    for (const TDossierGroupe& d : DossiersDuGroupe(CodeTete)) {
      // The closing comes before the skip test below, so a skipped member stays open until the
      // next turn closes it, or until the reopening of the head after the loop.
      FermerDossierGeneral(ApplicationsDossier, false);
      OuvrirDossierEDI(d.Code);
      if (d.NonIntegre && SansMembresNonIntegres(CodeBase)) continue;
      CreerGenerationES();
      std::string copie;
      // The number is padded to four digits, 7 giving "0007". The counter moves only after a
      // written copy, so with three dossiers of which the second is skipped the copies are 0001
      // and 0002.
      GenererContenuEtats(NbZones, NbSegments, copie, true, Format("%.4d", compteur));
      Sortie += copie;
      ++compteur;
    }
    // MembresSaisis and the head copy both read the open dossier. Nothing needs reopening when the
    // head came last in the loop or the group had no dossier.
    if (CodeDossierEnCours() != tete) {
      FermerDossierGeneral(ApplicationsDossier, false);
      OuvrirDossierEDI(tete);
    }
    // These forms end with the dossiers: no copy for typed members and no 9999.
    if (Parmi(CodeBase, {"2066", "2069A", "2069A1", "2069A2", "2079ART", "2069D"})) return;
    for (const auto& [code, cessee] : MembresSaisis()) {
      // A typed member has no dossier to open, so its values are filled in by code and the zones
      // written directly. Numbering goes on: after two dossiers the first typed member is 0003.
      RemplirValeursMembre(code, etatsMembre);
      std::string copie;
      EcrireZonesEtats(NbZones, NbSegments, copie, true, Format("%.4d", compteur), false);
      Sortie += copie;
      ++compteur;
    }
    if (Parmi(CodeBase, {"2058PAP", "2029F", "2029H", "2257"})) return;
    // The member states must leave the list, or the head copy would be generated with them as
    // well.
    ViderListeEtatTransmis();
    const TRensEtat entete = Enregistrement(CodeBase + "M", formulaire.LayoutsTete, CodeBase,
                                            "Rectifications apportées au résultat", 0, 0);
    ListeEtatTransmis.emplace_back(CodeBase, entete);
    if (Parmi(CodeBase, {"2069RCI", "2260"})) {
      CreerGenerationES();
      return;
    }
    EtatNeant.emplace_back(CodeBase, entete);
    CreerGenerationES();
    std::string copie;
    GenererContenuEtats(NbZones, NbSegments, copie, true, "9999");
    Sortie += copie;
  });
}

// Same course as GenererEtatsGroupe, limited to the members that left the group.
void TGenerationTDFC::GenererEtat2058ES(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie,
                                        const std::string& /*CodeBase*/, const std::string& CodeTete) {
  ParcourirGroupe([&] {
    const std::string tete = CodeDossierEnCours();
    ViderListeEtatTransmis();
    const TRensEtat membre =
        Enregistrement("2058ESF", "2058ESF-1.VRE", "2058ES", "Rectifications apportées ... sortie ... Fille", 0, 0);
    ListeEtatTransmis.emplace_back("2058ESF", membre);
    EtatNeant.emplace_back("2058ES", membre);
    bool sortant = false;
    int32_t compteur = 1;
    for (const TDossierGroupe& d : DossiersDuGroupe(CodeTete)) {
      // Tested before any closing, so a member still in the group costs no opening and uses no
      // number.
      if (!d.Sortie) continue;
      sortant = true;
      FermerDossierGeneral(ApplicationsDossier, false);
      OuvrirDossierEDI(d.Code);
      CreerGenerationES();
      std::string copie;
      GenererContenuEtats(NbZones, NbSegments, copie, true, Format("%.4d", compteur));
      Sortie += copie;
      ++compteur;
    }
    ViderListeEtatTransmis();
    if (CodeDossierEnCours() != tete) {
      FermerDossierGeneral(ApplicationsDossier, false);
      OuvrirDossierEDI(tete);
    }
    for (const auto& [code, cessee] : MembresSaisis()) {
      if (!cessee) continue;
      sortant = true;
      RemplirValeursMembre(code, "2058ESF");
      std::string copie;
      EcrireZonesEtats(NbZones, NbSegments, copie, true, Format("%.4d", compteur), false);
      Sortie += copie;
      ++compteur;
    }
    const TRensEtat entete =
        Enregistrement("2058ESM", "2058ESM-1.VRE", "2058ES", "Rectifications apportées ... sortie ...", 0, 0);
    ListeEtatTransmis.emplace_back("2058ES", entete);
    EtatNeant.emplace_back("2058ES", entete);
    // When nobody left, neither pass wrote a copy and the 9999 one is dropped too, so Sortie comes
    // out as it went in.
    if (!sortant) return;
    CreerGenerationES();
    std::string copie;
    GenererContenuEtats(NbZones, NbSegments, copie, true, "9999");
    Sortie += copie;
  });
}

}  // namespace kel
