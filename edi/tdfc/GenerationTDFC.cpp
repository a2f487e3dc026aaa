/*
 * Computes the EDI-TDFC states and gathers the control messages raised on the way.
 * GenererContenuEtats drives a run: CalculerEtats loads the zone mapping and the layouts'
 * formulas, runs the engine, then turns list labels into EDI codes; zones are written only if it
 * succeeds. The engine asks back for formulas while it runs, so the mapping has to be loaded
 * before. Calculated zones are keyed by Cc, the state, Ugrave and a code throughout. RegEnCours
 * describes the zone being handled and is copied into the messages, so it must be set before one
 * is added.
 */
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <typeinfo>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ChampsDynamiques.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "ui/FormIntErreurs.h"

namespace kel {

using namespace tdfc;

namespace {

// CreerTableValeursEDI spells this name out in its SQL, so the two must change together.
const char* const TableValeurs = "TMP_EDI_TDFC";
// The occurrence marker of a layout rule's "[#]" until the occurrence is known.
const std::string Occurrence = "£¤";

// A table name taken from the layouts reaches SQL only when it is a plain identifier.
bool EstNomTable(const std::string& Nom) {
  // The loop alone would accept an empty name. Spaces, quotes, brackets and dots are refused, so
  // "base.liste" is not a valid name.
  if (Nom.empty()) return false;
  for (const char c : Nom)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// Lines stay in order of arrival, which counts because GenerationESSurDemandeFormule uses the
// first match.
void AjouterSansDoublon(TStringList& Liste, const std::string& Ligne) {
  if (std::find(Liste.begin(), Liste.end(), Ligne) == Liste.end()) Liste.push_back(Ligne);
}

// The first row of the values table of that key, or null.
std::unique_ptr<TKELQuery> LigneValeur(const std::string& Cle, const std::string& Colonnes) {
  // Colonnes enters the statement unchanged, so callers pass column names fixed in the code; only
  // the key is turned into a literal.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), Format("SELECT %s FROM %s WHERE REG_CODE = %s", Colonnes, TableValeurs, Litteraux().Texte(Cle)));
  if (q->Eof()) return nullptr;
  return q;
}

}  // namespace

TGenerationTDFC::TGenerationTDFC() = default;
TGenerationTDFC::~TGenerationTDFC() = default;

// ---- Periods and engine -------------------------------------------------------------------------------------------

void TGenerationTDFC::RemplirPeriodes(TPeriodes& Periodes) const {
  // Pairs not filled below keep their default, so nothing remains from an earlier use of the
  // caller's variable.
  Periodes = TPeriodes{};
  TPeriode& p0 = Periodes[0];
  p0.Deb = ExerciceAnterieur ? DebutExerciceNMoins(1) : DebutExercice();
  if (DepotProvisoire && DateDepotProvisoire != 0) {
    p0.Fin = DateDepotProvisoire;
    // A provisional date before the exercise's start belongs to an earlier exercise, searched up
    // to nine back. With a start of 1 January 2026, a date of 30 June 2025 and a previous exercise
    // covering 2025, i = 1 matches and pair 0 runs from 1 January to 30 June 2025.
    if (p0.Fin < p0.Deb)
      for (int32_t i = 1; i <= 9; ++i) {
        const TDateTime deb = DebutExerciceNMoins(i);
        if (deb <= p0.Fin && FinExerciceNMoins(i) >= p0.Fin) {
          p0.Deb = deb;
          break;
        }
      }
  } else {
    p0.Fin = ExerciceAnterieur ? FinExerciceNMoins(1) : FinExercice();
  }
  // At most four earlier exercises are given: with two available, pairs 3 and 4 stay empty.
  const int32_t k = std::min(4, DataModuleBDDCompta().NbAnneesAnterieures());
  // In the previous-exercise mode pair 1 stays empty: the exercise before the one filed is not read.
  for (int32_t i = ExerciceAnterieur ? 2 : 1; i <= k; ++i)
    Periodes[static_cast<size_t>(i)] = {DebutExerciceNMoins(i), FinExerciceNMoins(i)};
}

// The periods are worked out at this moment. A later change of ExerciceAnterieur or of the
// provisional date does not alter those given here, and CalculerEtats creates an engine only when
// there is none.
void TGenerationTDFC::CreerGenerationES(bool AfficherProgression) {
  GenerationES.reset();
  auto g = std::make_unique<TGenerationES>(AfficherProgression);
  g->SetMonnaie('E');
  TPeriodes periodes;
  RemplirPeriodes(periodes);
  g->SetPeriodes(periodes);
  g->FNomTable = TableValeurs;
  g->FMillesime = Millesime;
  // The callback captures this, so the engine must not outlive the object. A refused request
  // leaves Formule and RegStat as they were.
  g->SurDemandeFormule = [this](const std::string& Code, std::string& Formule, std::string& RegStat) {
    if (!GenerationESSurDemandeFormule(Code, Formule)) return false;
    RegStat.clear();
    return true;
  };
  GenerationES = std::move(g);
}

// Answers the engine's request for a calculated name made of Cc, state, Ugrave and field. False
// means that the name does not start with Cc; any other name gets an answer, "0" when no formula
// is recorded for it.
bool TGenerationTDFC::GenerationESSurDemandeFormule(const std::string& Nom, std::string& Valeur) const {
  if (Nom.compare(0, Cc.size(), Cc) != 0) return false;
  Valeur = "0";
  const size_t u = Nom.find(Ugrave);
  const std::string etat = Remplacer(Nom.substr(0, u), Cc, "");
  const std::string champ = u == std::string::npos ? std::string() : Nom.substr(u + Ugrave.size());
  static const std::set<std::string> Mois = {"NB_MOIS_N", "NB_MOIS_N1", "NB_MOIS_N2", "NB_MOIS_N3", "NB_MOIS_N4"};
  if (Mois.count(champ) != 0) {
    // Month counts are read from the dossier's dynamic fields over the current periods, not from a
    // layout formula.
    TChampDynamiqueTexte c(champ);
    TPeriodes periodes;
    RemplirPeriodes(periodes);
    RemplirChampsDynamiquesDossier(c, periodes, 'E');
    Valeur = c.EnChaine();
    return true;
  }
  for (const std::string& ligne : ChampsCalcules) {
    const size_t pv = ligne.find(';');
    // The whole part before ";" has to equal the name, so a name that merely begins another one
    // does not match.
    if (ligne.compare(0, pv, Nom) != 0 || (pv == std::string::npos ? ligne.size() : pv) != Nom.size()) continue;
    // References inside a layout formula name no state. They take the requesting one: for state S,
    // R0[ + Cc + A] becomes R0[ + Cc + S + Ugrave + A], the form under which ChargerParametresTDFC
    // registers calculated zones.
    Valeur = pv == std::string::npos ? std::string() : Remplacer(ligne.substr(pv + 1), Cc, Cc + etat + Ugrave);
    break;
  }
  return true;
}

// Dest must already be sorted by key and stays so, the moved entry going after those of equal key.
// An index out of range changes nothing.
void TGenerationTDFC::DeplacerEtat(TListeEtats& Source, TListeEtats& Dest, size_t Index) {
  if (Index >= Source.size()) return;
  auto entree = std::move(Source[Index]);
  Source.erase(Source.begin() + static_cast<std::ptrdiff_t>(Index));
  const auto position = std::upper_bound(Dest.begin(), Dest.end(), entree.first,
                                         [](const std::string& c, const auto& e) { return c < e.first; });
  Dest.insert(position, std::move(entree));
}

// ---- Context and control messages -----------------------------------------------------------------------------------

void TGenerationTDFC::DefinirRegroupementEnCours(const TRensRegGen& Reg, int32_t IndicePage, int32_t IndiceLigne) {
  // A zone without REG_CODE is identified by its nature.
  RegEnCours.CodeReg = Reg.RegCode.empty() ? Reg.Nature : Reg.RegCode;
  RegEnCours.LibelleReg = Reg.LibReg;
  RegEnCours.CodeTDFCReg = Reg.CodeTDFC;
  RegEnCours.CodeEtat = Reg.EtatTDFC;
  RegEnCours.LibelleEtat = Reg.LibEtat;
  RegEnCours.IndicePage = IndicePage;
  RegEnCours.IndiceLigne = IndiceLigne;
}

void TGenerationTDFC::DefinirZoneEnCours(const std::string& CodeEtat, const std::string& LibelleEtat,
                                         int32_t IndicePage, int32_t IndiceLigne, const std::string& CodeTDFC) {
  RegEnCours.CodeEtat = CodeEtat;
  RegEnCours.LibelleEtat = LibelleEtat;
  RegEnCours.CodeTDFCReg = CodeTDFC;
  RegEnCours.IndicePage = IndicePage;
  RegEnCours.IndiceLigne = IndiceLigne;
  // Cleared so that a message for this zone carries neither the code nor the label of the grouping
  // handled before, and triggers no label lookup.
  RegEnCours.CodeReg.clear();
  RegEnCours.LibelleReg.clear();
}

void TGenerationTDFC::AjouterErreurEDI(const std::string& Valeur, const std::string& Libelle1, TTypeMessageEDI Type,
                                       const std::string& Libelle2) {
  auto m = std::make_unique<TMessageErreur>();
  // With this exact text the message reports no error and so names no state or zone code.
  if (Libelle1 != "Aucune erreur.") {
    m->Etat = RegEnCours.CodeEtat;
    m->EtatLib = RegEnCours.LibelleEtat;
    m->CodeTDFC = RegEnCours.CodeTDFCReg;
    m->CodeZone = RegEnCours.CodeReg;
  }
  m->LibZone = RegEnCours.LibelleReg;
  // A missing label is looked up under the exact code, then under its "#" form; if neither has a
  // row it stays empty.
  if (m->LibZone.empty() && !RegEnCours.CodeReg.empty() && KELBdd::ExisteTable("DB_C_PLAQVR", "REGROUPEMENT")) {
    // A repeated grouping's occurrence is stored with "#".
    for (const std::string& code : {RegEnCours.CodeReg, CodeEtatGenerique(RegEnCours.CodeReg)}) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_C_PLAQVR", Format("SELECT REG_LIB FROM REGROUPEMENT WHERE REG_CODE = %s", Litteraux().Texte(code)));
      if (q->Eof()) continue;
      m->LibZone = q->FieldByName("REG_LIB").AsString();
      break;
    }
  }
  m->IndicePg = RegEnCours.IndicePage;
  m->IndiceLg = RegEnCours.IndiceLigne;
  m->Valeur = Valeur;
  m->LibelleErreur1 = Libelle1;
  m->LibelleErreur2 = Libelle2;
  m->TypeMessageEDI = Type;
  // Messages of other types leave the flag as it is; RetirerErreursZones and ViderErreurs are what
  // lower it.
  if (Type == tmErreur) ErreurFichier = true;
  ListeErreursEDI.push_back(std::move(m));
}

void TGenerationTDFC::RetirerErreursZones(const TStringList& Zones) {
  // Every message whose CodeZone is listed goes, whatever its type. Those added after
  // DefinirZoneEnCours have an empty CodeZone, so a grouping's code does not remove them.
  std::erase_if(ListeErreursEDI, [&](const std::unique_ptr<TMessageErreur>& m) {
    return std::find(Zones.begin(), Zones.end(), m->CodeZone) != Zones.end();
  });
  // The flag is lowered only when no tmErreur message is left, as another zone may still hold one.
  if (std::none_of(ListeErreursEDI.begin(), ListeErreursEDI.end(),
                   [](const std::unique_ptr<TMessageErreur>& m) { return m->TypeMessageEDI == tmErreur; }))
    ErreurFichier = false;
}

std::string TGenerationTDFC::LireReferenceCFE() {
  // The lowest LOC_CODE with LOC_TRF_EDI false gives the reference; "CFE1" serves when there is
  // none.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT OCFI_ROF FROM LOCAUX WHERE LOC_TRF_EDI = FALSE ORDER BY LOC_CODE");
  return q->Eof() ? std::string("CFE1") : q->FieldByName("OCFI_ROF").AsString();
}

void TGenerationTDFC::ViderErreurs() {
  ListeErreursEDI.clear();
  ErreurFichier = false;
}

// ---- Zone mapping -----------------------------------------------------------------------------------------------------

void TGenerationTDFC::ChargerParametresTDFC(TStringList& CodesListes, int32_t Annee) {
  // The code below only adds to these lists, so a second load without clearing would double the
  // zones. CodesListes belongs to the caller and is not emptied here.
  ListeRegGen.clear();
  ChampsCalcules.clear();
  EtatNeant.clear();
  ListePARAM.clear();
  {
    // Sorting by state is required: the reading below starts at a state's first row and stops at
    // the first row of another, so the rows of one state must be adjacent.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_PLAQVR", Format("SELECT REG_CODE, PT_NATURE, PT_ETAT_TDFC, PT_PARAM, PT_CODE_TDFC, PT_SUITE, PT_CONTROLE "
                              "FROM PARAMETRE_TDFC WHERE PT_MILLESIME = %d ORDER BY PT_ETAT_TDFC, PT_CODE_TDFC, "
                              "REG_CODE, PT_SUITE",
                              Annee));
    for (; !q->Eof(); q->Next())
      ListePARAM.push_back({q->FieldByName("PT_ETAT_TDFC").AsString(), q->FieldByName("PT_CODE_TDFC").AsString(),
                            q->FieldByName("REG_CODE").AsString(), q->FieldByName("PT_NATURE").AsString(),
                            q->FieldByName("PT_PARAM").AsString(), q->FieldByName("PT_CONTROLE").AsString()});
  }
  // Without an engine the zones are still listed, but no grouping is requested.
  TStringList* regroupements = GenerationES ? &GenerationES->FListeRegroup : nullptr;
  if (regroupements) regroupements->clear();
  const std::filesystem::path dossierAnnee = std::filesystem::path(RepertoireEtats) / std::to_string(Annee);

  for (const auto& [cle, e] : ListeEtatTransmis) {
    size_t debut = 0;
    while (debut <= e.Vre.size()) {
      size_t fin = e.Vre.find(';', debut);
      // The last name has no ";" behind it: fin becomes the length, debut then passes it and the
      // loop ends.
      if (fin == std::string::npos) fin = e.Vre.size();
      const std::string fichier = Trim(e.Vre.substr(debut, fin - debut));
      debut = fin + 1;
      // Six characters are cut, the length of "-1.VRE": "ABC-1.VRE" gives "ABC". Names that would
      // leave nothing, empty parts included, are skipped.
      if (fichier.size() <= 6) continue;
      const std::string nomEtat = UpperCase(fichier.substr(0, fichier.size() - 6));
      if (SurTexteAttente) SurTexteAttente(Format("Génération du contenu des états %s...", e.CodeEtat.c_str()));
      TRensEtat copie;
      copie.TDFC = e.TDFC;
      copie.CodeEtat = e.CodeEtat;
      copie.LibelleEtat = e.LibelleEtat;
      copie.TypeRepForm = e.TypeRepForm;
      const auto position = std::upper_bound(EtatNeant.begin(), EtatNeant.end(), nomEtat,
                                             [](const std::string& c, const auto& x) { return c < x.first; });
      EtatNeant.emplace(position, nomEtat, copie);
      auto r = std::find_if(ListePARAM.begin(), ListePARAM.end(),
                            [&](const TLigneParametreTDFC& l) { return l.Etat == nomEtat; });
      bool premier = true;
      int32_t min = 0, max = 0;
      for (; r != ListePARAM.end() && r->Etat == nomEtat; ++r) {
        // The layout is read on the state's first mapping row, so a state without mapping rows has
        // no layout read.
        if (premier) {
          premier = false;
          // Only a state with "#" in its name is repeated. For the others max stays 0, which
          // ListerChampsCalcules and the branches below take as "not repeated".
          if (Contient(nomEtat, "#")) {
            min = e.IndiceMin;
            max = e.IndiceMax;
          }
          const bool sansSuffixe = nomEtat == "BIC_RMC_1" || nomEtat == "BIC_RMC_2" || nomEtat == "AGB_RMC";
          const std::string vre = (dossierAnnee / (nomEtat + (sansSuffixe ? ".VRE" : "-1.VRE"))).string();
          ListerChampsCalcules(vre, ChampsCalcules, max, min, CodesListes);
          // The formulas just read carry no state yet. Adding it before the next layout is read
          // keeps equal codes of two states apart; lines of earlier states already contain Ugrave
          // and are left alone.
          for (std::string& l : ChampsCalcules)
            if (!Contient(l, Ugrave) && l.compare(0, Cc.size(), Cc) == 0)
              l = Cc + nomEtat + Ugrave + l.substr(Cc.size());
        }
        const std::string zone = UpperCase(r->Code);
        // Zone "ab10" gives the letters "AB" and the line part "10"; at most three characters are
        // taken for the line.
        const std::string lignePart = zone.size() > 2 ? zone.substr(2, 3) : std::string();
        const std::string lettres = zone.substr(0, 2);
        auto ajouter = [&](int32_t occurrence, const std::string& regCode, const std::string& nature,
                           const std::string& dernier) {
          TRensRegGen z;
          z.RegCode = regCode;
          z.CodeTDFC = zone;
          z.EtatTDFC = r->Etat;
          z.LibEtat = e.LibelleEtat;
          z.Nature = nature;
          z.Param = r->Param;
          z.PtControl = r->Controle;
          z.PtSuite = std::string(1, e.TypeRepForm);
          // This text is the sort key. Occurrence 2 of zone "AB10" gives the TDFC code, then
          // ";002;10;AB;" and the grouping or nature, so after TrierListeRegGen the zones go by
          // occurrence, then line, then letters.
          ListeRegGen.emplace_back(Format("%s;%.3d;%s;%s;%s", e.TDFC, occurrence, lignePart, lettres, dernier),
                                   std::move(z));
        };
        int32_t occurrenceSimple = 0;
        // For types D and F the state's last character gives the occurrence: "X_2" gives 2 and
        // "X_A" gives 1. Other types use 0.
        if (e.TypeRepForm == 'D' || e.TypeRepForm == 'F') {
          const char c = r->Etat.empty() ? '\0' : r->Etat.back();
          occurrenceSimple = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 1;
        }
        if (!r->RegCode.empty()) {
          if (max != 0) {
            // With bounds 1 to 3 a single mapping row yields three groupings and three zones, each
            // with its own occurrence in place of "#".
            for (int32_t n = min; n <= max; ++n) {
              const std::string code = Remplacer(r->RegCode, "#", Occ3(n));
              if (regroupements) regroupements->push_back(code);
              ajouter(n, code, r->Nature, code);
            }
          } else {
            if (regroupements) regroupements->push_back(r->RegCode);
            ajouter(occurrenceSimple, r->RegCode, r->Nature, r->RegCode);
          }
        } else if (max != 0) {
          for (int32_t n = min; n <= max; ++n) {
            const std::string nature = Remplacer(r->Nature, "#", Occ3(n));
            // Without REG_CODE the engine is asked for the calculated name, while the zone keeps
            // an empty RegCode and is found again through its nature.
            if (regroupements) regroupements->push_back(Cc + r->Etat + Ugrave + nature);
            ajouter(n, "", nature, nature);
          }
        } else {
          if (regroupements) regroupements->push_back(Cc + r->Etat + Ugrave + r->Nature);
          ajouter(occurrenceSimple, "", r->Nature, r->Nature);
        }
      }
    }
  }
}

// Must remain a strict order, as std::sort requires. Keys differing only by ASCII case compare as
// equal in both directions.
bool TGenerationTDFC::CleAvant(const std::string& A, const std::string& B) {
  // Ignoring case, punctuation before digits and digits before letters: the separators of an empty part
  // come before any line number, and a line part "10" before "2".
  auto rang = [](unsigned char c) -> int {
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    // Bytes beyond ASCII come after all letters, with no case folding.
    if (c >= 0x80) return 0x300 + c;
    if (c >= 'A' && c <= 'Z') return 0x200 + c;
    if (c >= '0' && c <= '9') return 0x100 + c;
    return c;
  };
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [&](char x, char y) {
    return rang(static_cast<unsigned char>(x)) < rang(static_cast<unsigned char>(y));
  });
}

void TGenerationTDFC::TrierListeRegGen() {
  // Equal keys keep their order.
  std::vector<size_t> ordre(ListeRegGen.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // Positions are sorted, then each entry is moved once. The position settles ties because
  // std::sort alone does not keep equal elements in order.
  std::sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) {
    if (CleAvant(ListeRegGen[a].first, ListeRegGen[b].first)) return true;
    if (CleAvant(ListeRegGen[b].first, ListeRegGen[a].first)) return false;
    return a < b;
  });
  std::vector<std::pair<std::string, TRensRegGen>> triee;
  triee.reserve(ListeRegGen.size());
  for (const size_t i : ordre) triee.push_back(std::move(ListeRegGen[i]));
  ListeRegGen = std::move(triee);
}

// ---- Zone values --------------------------------------------------------------------------------------------------------

void TGenerationTDFC::CreerTableValeursEDI() {
  // CREATE TABLE would fail if the table of an earlier run were still there.
  KELBdd::DetruireTableTemp(Temp(), TableValeurs);
  KELBdd::ExecuterSQL(Temp(), "CREATE TABLE TMP_EDI_TDFC (REG_CODE TEXT (32), FORMULE LONGTEXT, TEXTE TEXT (255), "
                                 "EXTRA_COMPTABLE TEXT (32), N DOUBLE, [N-1] DOUBLE, [N-2] DOUBLE, [N-3] DOUBLE, "
                                 "[N-4] DOUBLE, [B+2] DOUBLE, [B+1] DOUBLE, B DOUBLE, [B-1] DOUBLE, [B-2] DOUBLE)");
  // The primary index makes REG_CODE unique, so a key designates at most one row of this table.
  KELBdd::ExecuterSQL(Temp(), "CREATE INDEX PrimaryKey ON TMP_EDI_TDFC (REG_CODE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Turns a layout rule into the evaluator's notation: "[N;A]" becomes "R0[A]", "[N-1;A]" becomes
// "R1[A]", and a bare "[A]" becomes "R0[" + Cc + "A]", a calculated zone. The order of the steps
// matters: "{" stands for the brackets already produced, so that the step on "[" does not convert
// them again, and becomes "[" at the end.
std::string TGenerationTDFC::RegleEnFormule(const std::string& Regle) {
  // Taken first, since the step on "[" would otherwise read "[#]" as a zone code.
  std::string r = Remplacer(Regle, "[#]", Occurrence);
  r = Remplacer(r, "[N;", "R0{");
  r = Remplacer(r, "[N-", "R");
  r = Remplacer(r, ";", "{");
  r = Remplacer(r, "[", "R0{" + Cc);
  return Remplacer(r, "{", "[");
}

void TGenerationTDFC::ListerChampsCalcules(const std::string& Fichier, TStringList& Formules, int32_t Derniere,
                                           int32_t Premiere, TStringList& CodesListes) {
  TFeuilleLue lue(Fichier);
  // This name serves as the context of list errors. Only a "-1.VRE" ending is dropped; another
  // name keeps its extension.
  std::string nomLayout = std::filesystem::path(Fichier).filename().string();
  if (nomLayout.size() > 6 && UpperCase(nomLayout.substr(nomLayout.size() - 6)) == "-1.VRE")
    nomLayout.resize(nomLayout.size() - 6);
  for (int i = 1; i <= lue.composants.NbComposants(); ++i) {
    const TCComposant* c = lue.composants.LComposant(i);
    // typeid compares exact types, so a component of a class derived from TCRubrique or TCCalcul
    // is passed over.
    if (typeid(*c) == typeid(TCRubrique)) {
      const auto* rub = static_cast<const TCRubrique*>(c);
      if (rub->FormatPerso.compare(0, 1, "@") != 0) continue;
      const size_t pf = rub->FormatPerso.find(';');
      // The second part of each text is used: format "@x;pays;y" and code "k;REG" in layout L give
      // "REG=pays(L)". A missing part is empty, and CalculerEtats ignores an empty table name.
      std::string table = pf == std::string::npos ? std::string() : rub->FormatPerso.substr(pf + 1);
      table = table.substr(0, table.find(';'));
      const size_t pc = rub->Code().find(';');
      const std::string regroupement = pc == std::string::npos ? std::string() : rub->Code().substr(pc + 1);
      CodesListes.push_back(regroupement + "=" + table + "(" + nomLayout + ")");
    } else if (typeid(*c) == typeid(TCCalcul)) {
      const auto* calc = static_cast<const TCCalcul*>(c);
      const std::string regle = RegleEnFormule(calc->Regle());
      // Zero means a layout that is not repeated: the formula is recorded once and any "#" stays
      // in it.
      if (Derniere == 0) {
        AjouterSansDoublon(Formules, Cc + calc->Code() + ";" + regle);
        continue;
      }
      for (int32_t n = Premiere; n <= Derniere; ++n) {
        // The marker left by "[#]" becomes the plain number, "2" for n = 2, whereas a "#" inside a
        // code becomes Occ3(n), as in the zone codes.
        const std::string r = Remplacer(Remplacer(regle, Occurrence, std::to_string(n)), "#", Occ3(n));
        AjouterSansDoublon(Formules, Cc + Remplacer(calc->Code(), "#", Occ3(n)) + ";" + r);
      }
    }
  }
}

// Gives the row's N value, computing its formula first if it has one. Calculated operands are
// evaluated by recursion and the result is stored, so the order in which rows are asked for need
// not follow their dependencies. An unknown key counts 0.
Currency TGenerationTDFC::EvaluerLigneFormule(const std::string& Cle) {
  std::string formule;
  Currency n;
  {
    // The block closes this query before the recursion and the UPDATE reach the same table.
    std::unique_ptr<TKELQuery> q = LigneValeur(Cle, "N, FORMULE");
    if (!q) return Currency();
    n = Currency::DepuisDouble(q->FieldByName("N").AsFloat());
    formule = q->FieldByName("FORMULE").AsString();
  }
  if (formule.empty()) return n;
  // A row met again while it is being evaluated (a cycle of formulas) counts 0.
  if (!FEnEvaluation.insert(Cle).second) return Currency();
  Currency valeur;
  try {
    TEvaluateur evaluateur;
    evaluateur.SetFormule(formule);
    // Finds the value an operand designates: "R2[ABC]" gives period 2 and key "ABC", read in
    // column [N-2]. Without an Rk prefix the period is 0.
    evaluateur.SurErreurConversion = [this](const std::string& Operande) -> double {
      std::string cle = Operande.substr(0, Operande.find(']'));
      // Rk[key]: the period column N-k of the row (R0 is N).
      int32_t periode = 0;
      if (cle.size() > 2 && cle[0] == 'R' && std::isdigit(static_cast<unsigned char>(cle[1])) && cle[2] == '[') {
        periode = cle[1] - '0';
        cle = cle.substr(3);
      }
      // A formula computes column N only, so only period 0 recurses; for an earlier period the
      // stored column is read as it stands.
      if (cle.compare(0, Cc.size(), Cc) == 0 && periode == 0) return EvaluerLigneFormule(cle).EnDouble();
      // The table stops at N-4, so R5 to R9 count 0 instead of naming a column that does not
      // exist.
      if (periode > 4) return 0;
      const std::string colonne = periode == 0 ? std::string("N") : Format("[N-%d]", periode);
      std::unique_ptr<TKELQuery> q = LigneValeur(cle, colonne);
      return q ? q->FieldByName(periode == 0 ? std::string("N") : Format("N-%d", periode)).AsFloat() : 0.0;
    };
    valeur = Currency::DepuisDouble(evaluateur.Calculer());
  } catch (...) {
    // Left in the set, the key would make a later evaluation of this row count 0 as though it were
    // in a cycle.
    FEnEvaluation.erase(Cle);
    throw;
  }
  FEnEvaluation.erase(Cle);
  // FORMULE is emptied together with the storing of N, so the next call returns N without
  // computing again.
  KELBdd::ExecuterSQL(Temp(), Format("UPDATE %s SET FORMULE = %s, N = %s WHERE REG_CODE = %s", TableValeurs,
                                        Litteraux().Texte(""), KELValSQL::Monnaie(valeur), Litteraux().Texte(Cle)));
  return valeur;
}

std::string TGenerationTDFC::ValeurChampDossier(const std::string& Nom, bool ModeIdentite, bool DatesEnTexte) {
  static const std::set<std::string> Identite = {"NOM_DOSSIER", "DOS_RS",      "SIRET",        "SIREN",
                                                 "DATE_DEB_N",  "DATE_FIN_N",  "ADRESSE_1",    "ADRESSE_3",
                                                 "ADRESSE_4",   "CODE_POSTAL", "BUREAU_DISTRI", "MILLESIME_C",
                                                 "MILLESIME"};
  // In identity mode these names come from the values table, not from the dossier; a missing row
  // gives an empty text.
  if (ModeIdentite && Identite.count(Nom) != 0) {
    std::unique_ptr<TKELQuery> q = LigneValeur(Nom, "TEXTE");
    const std::string texte = q ? q->FieldByName("TEXTE").AsString() : std::string();
    if ((Nom == "DATE_DEB_N" || Nom == "DATE_FIN_N") && !texte.empty()) {
      TDateTime d = 0;
      // An unreadable date stops the generation here, while the dossier branch below returns such
      // a text unchanged.
      if (!TryStrToDate(texte, d))
        throw EGestion(Format("Erreur lors de la génération EDI-TDFC: la date \"%s\" de \"%s\" est incorrecte !",
                              texte, Nom));
      return std::to_string(static_cast<int64_t>(d));
    }
    return texte;
  }
  TChampDynamiqueTexte c(Nom);
  TPeriodes periodes;
  RemplirPeriodes(periodes);
  RemplirChampsDynamiquesDossier(c, periodes, 'E');
  std::string valeur = c.EnChaine();
  // Cc alone tells the caller that the field is unknown, as distinct from a known field with no
  // value.
  if (valeur == "#REF") return Cc;
  // Any name containing "DATE" is concerned. The date becomes its whole number of days, the time
  // being dropped, and an empty one becomes "0".
  if (!DatesEnTexte && Contient(Nom, "DATE")) {
    if (valeur.empty()) return "0";
    TDateTime d = 0;
    if (TryStrToDate(valeur, d)) valeur = std::to_string(static_cast<int64_t>(d));
  }
  return valeur;
}

// Replaces Degre and the three characters after it by "#": "A" + Degre + "002B" gives "A#B". A
// code without Degre comes back unchanged.
std::string TGenerationTDFC::CodeEtatGenerique(const std::string& Code) {
  const size_t p = Code.find(Degre);
  if (p == std::string::npos) return Code;
  return Code.substr(0, p) + "#" + (p + Degre.size() + 3 <= Code.size() ? Code.substr(p + Degre.size() + 3) : "");
}

// ---- State computation and code lists ------------------------------------------------------------------------------------

bool TGenerationTDFC::GenererContenuEtats(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, bool Identite,
                                          const std::string& OccurrenceForcee) {
  // On failure nothing is written, and NbZones, NbSegments and Sortie keep the values they had.
  if (!CalculerEtats(Millesime)) {
    KelMessageDlg::Afficher("Arrêt de la génération des états EDI-TDFC !", mtWarning, mbOKSeul);
    return false;
  }
  if (SurTexteAttente) SurTexteAttente("Patientez génération des états...");
  EcrireZonesEtats(NbZones, NbSegments, Sortie, Identite, OccurrenceForcee);
  return true;
}

bool TGenerationTDFC::CalculerEtats(int32_t Annee) {
  TStringList codesListes;
  // The engine must exist before the mapping is loaded, because ChargerParametresTDFC fills its
  // list of groupings.
  if (!GenerationES) CreerGenerationES();
  ChargerParametresTDFC(codesListes, Annee);
  GenerationES->Executer();
  ErreursCalcul.clear();
  bool ok = !GenerationES->Annuler();
  // A cancelled run returns false without showing errors, and ErreursCalcul stays empty.
  if (ok && !GenerationES->FListeErreurs.empty()) {
    ErreursCalcul = GenerationES->FListeErreurs;
    ok = false;
    // The user sees what the computation reported before the message's content is given up.
    TFormIntErreurs erreurs;
    for (const std::string& l : ErreursCalcul) erreurs.Liste().Ajouter(l);
    erreurs.AfficherModal();
  }
  // The formulas serve the engine's requests during Executer. From here on
  // GenerationESSurDemandeFormule finds none and answers "0", except for month counts.
  ChampsCalcules.clear();
  if (!KELBdd::ExisteTable(Temp(), TableValeurs)) return ok;
  std::map<std::string, std::string> listes;
  // "REG=pays(L)" is stored as "pays(L)" under "REG"; when a grouping appears twice, emplace keeps
  // the first list.
  for (const std::string& l : codesListes) {
    const size_t eg = l.find('=');
    if (eg != std::string::npos) listes.emplace(l.substr(0, eg), l.substr(eg + 1));
  }
  std::vector<std::pair<std::string, std::string>> lignes;
  {
    // The rows are copied to memory so that no query stays open on the table while it is updated.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(Temp(), Format("SELECT REG_CODE, TEXTE FROM %s ORDER BY REG_CODE", TableValeurs));
    for (; !q->Eof(); q->Next())
      lignes.emplace_back(q->FieldByName("REG_CODE").AsString(), q->FieldByName("TEXTE").AsString());
  }
  for (const auto& [code, texte] : lignes) {
    // The occurrences of a repeated grouping share the list recorded under its "#" form.
    const auto entree = listes.find(CodeEtatGenerique(code));
    if (entree == listes.end()) continue;
    const size_t par = entree->second.find('(');
    const std::string table = entree->second.substr(0, par);
    const std::string contexte =
        par == std::string::npos ? std::string() : Remplacer(entree->second.substr(par + 1), ")", "");
    if (table.empty()) continue;
    // TEXTE passes from label to code here; a second pass over the same rows would look the codes
    // up as labels.
    const std::string traduit = TraduireValeurEDI(table, texte, code, contexte);
    KELBdd::ExecuterSQL(Temp(), Format("UPDATE %s SET TEXTE = %s WHERE REG_CODE = %s", TableValeurs,
                                          Litteraux().Texte(traduit), Litteraux().Texte(code)));
  }
  return ok;
}

void TGenerationTDFC::ChargerListe(const std::string& Base, const std::string& NomTable,
                                   std::map<std::string, std::string>& Liste) {
  Liste.clear();
  ++FLecturesListes;
  // The name comes from a layout and goes into the SQL as an identifier, where a text literal
  // cannot be used.
  if (!EstNomTable(NomTable))
    throw EGestion(Format("Erreur lors de la génération EDI-TDFC: la liste \"%s\" n'est pas un nom de table !",
                          NomTable));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Format("SELECT EDI_CODE, EDI_LIB FROM %s", NomTable));
  // Keyed by label, for the search from label to code. When two rows share a label, the first one
  // read is kept.
  for (; !q->Eof(); q->Next()) Liste.emplace(q->FieldByName("EDI_LIB").AsString(), q->FieldByName("EDI_CODE").AsString());
}

// Gives the EDI code of a label, reading each list on first use and keeping it for later calls. A
// label that is not in its list gives an empty code and, unless it is empty itself, an error
// message.
std::string TGenerationTDFC::TraduireValeurEDI(const std::string& NomTable, const std::string& Libelle,
                                               const std::string& RegCode, const std::string& Contexte) {
  std::map<std::string, std::string>* liste = nullptr;
  if (NomTable == "edi_pays") {
    if (!FPaysCharges) {
      ChargerListe("DB_C_COMMUN", NomTable, FPays);
      // Set after the load, so that a read that throws is tried again at the next call; FListes
      // likewise receives a list only once it is loaded.
      FPaysCharges = true;
    }
    liste = &FPays;
  } else {
    auto it = FListes.find(NomTable);
    if (it == FListes.end()) {
      std::map<std::string, std::string> l;
      ChargerListe("DB_C_PLAQVR", NomTable, l);
      it = FListes.emplace(NomTable, std::move(l)).first;
    }
    liste = &it->second;
  }
  const std::string libelle = Trim(Libelle);
  std::string code;
  const auto trouve = liste->find(libelle);
  if (trouve != liste->end()) {
    code = trouve->second;
  } else if (!Libelle.empty()) {
    // The message takes its zone from RegEnCours, so this comes first. The layout name stands as
    // the state and RegCode as the TDFC code.
    DefinirZoneEnCours(Contexte, "", 0, 0, RegCode);
    AjouterErreurEDI(Libelle,
                     Format("La valeur \"%s\" saisie ne fait pas partie de la liste fournie (%s) !", Libelle, NomTable),
                     tmErreur);
  }
  // Dollar signs are removed from the stored code: "A$1" is returned as "A1".
  return Remplacer(code, "$", "");
}

}  // namespace kel
