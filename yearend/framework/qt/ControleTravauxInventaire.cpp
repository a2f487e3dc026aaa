// The inventory-work control's list and generations (see ControleTravauxInventaire.h).
#include "yearend/framework/qt/ControleTravauxInventaire.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/migration/EtapesRevision.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ORIUtilise.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "yearend/doubtful/qt/GenerateurCreances.h"
#include "yearend/framework/qt/GenerateursORI.h"
#include "yearend/invoices/qt/GenerateurFactureAvoir.h"
#include "yearend/mixedcharges/qt/GenerateurChargesMixtes.h"

namespace kel {

namespace {

// Lists the year-end assistants of one period from CONTROLE_ORI_GEN, switches their visas and runs
// their generators. Remplir loads the rows into FLignes, and the visa switch and the mass
// generation work on that list, so it has to run before them. A generator comes from the
// process-wide registries of preparations and generators, else from the built-in ones. Generer
// finds it, Executer runs it, and Rapporter sorts its messages into the error and information
// lists that LignesResultat turns into text. Each run clears both lists first.
const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

// A static local is built at the first call, so a registration works whatever the order in which
// the program's static objects start.
std::map<TCodeORI, TGenerateurORI>& Enregistres() {
  static std::map<TCodeORI, TGenerateurORI> generateurs;
  return generateurs;
}

std::map<TCodeORI, TPreparationORI>& Preparations() {
  static std::map<TCodeORI, TPreparationORI> preparations;
  return preparations;
}

// The codes prepared before a mass generation, in their order.
const TCodeORI CodesPrepares[] = {coEmprunt, coCreditBail, coLocationFinanciere};

// Wraps a single result in the list form the generators return. The empty name makes Executer
// report it under the assistant's catalogue label. push_back moves the result in, since a
// unique_ptr cannot be copied from a braced list.
std::vector<TResultatGenerationORI> Un(std::unique_ptr<TORIGenRetour> Retour) {
  std::vector<TResultatGenerationORI> r;
  r.push_back({std::string(), std::move(Retour)});
  return r;
}

// The invoice nature of codes 1 to 12.
const char* NatureFacture(TCodeORI Code) {
  // The order must follow the codes of TCodeORI, as the index is the distance from
  // coFactureARecevoir: that code gives index 0, "FAR", and the code two places further gives
  // "AAR".
  static const char* const natures[] = {"FAR", "FARI", "AAR", "AARI", "SDAF", "SDAFI", "SDPF", "SDPFI", "FAE", "AAE", "SDAC", "SDPC"};
  if (Code < coFactureARecevoir || Code > coSommeDuesParLesClients) return nullptr;
  return natures[Code - coFactureARecevoir];
}

// The invoice codes are tried first, as they share one generator and differ by their nature alone;
// the switch handles the others. The generator object is built inside the lambda, so each run
// starts with a new one.
TGenerateurORI GenerateurIntegre(TCodeORI Code) {
  if (const char* nature = NatureFacture(Code)) {
    const std::string n = nature;
    return [n](bool Ana) { return Un(TOGEFEA(Ana).Generer(n)); };
  }
  switch (Code) {
    case coCreancesDouteuses: return [](bool Ana) { return Un(TOGELD(Ana).Generer()); };
    case coChargePeriodique: return [](bool Ana) { return Un(TOGECPER(Ana).Generer(tpCharge)); };
    case coProduitPeriodique: return [](bool Ana) { return Un(TOGECPER(Ana).Generer(tpProduit)); };
    case coChargeConstateeAvance: return [](bool Ana) { return Un(TOGECCA(Ana).Generer(tcaChargeConstateAvance)); };
    case coProduitConstateAvance: return [](bool Ana) { return Un(TOGECCA(Ana).Generer(tcaProduitConstateAvance)); };
    case coChargeAPayer: return [](bool Ana) { return Un(TOGECCA(Ana).Generer(tcaChargeAPayer)); };
    case coProduitARecevoir: return [](bool Ana) { return Un(TOGECCA(Ana).Generer(tcaProduitRecevoir)); };
    case coChargeMixte: return [](bool Ana) { return Un(TOGETC(Ana).Generer()); };
    // An empty function, which Executer tests before calling.
    default: return {};
  }
}

std::string Texte(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? std::string() : Trim(Q.FieldByName(Champ).AsString());
}

// A null date becomes 0, the value that stands for "no date" in the rows and in the visa test.
TDateTime Date(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? 0 : Q.FieldByName(Champ).AsDateTime();
}

// The dossier pays corporate tax.
bool SoumisIS() {
  // A dossier without a row in DOSSIER, or with a null DOS_IMP, counts as not subject to the tax.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_IMP FROM DOSSIER WHERE DOS_CODE = " + Sql().Texte(CodeDossierEnCours()));
  return !q->Eof() && Texte(*q, "DOS_IMP") == "S";
}

// Writes the date as a query expression, so that no regional date format comes into play: 31
// December 2024 becomes DATESERIAL(2024, 12, 31).
std::string DateSerie(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

}  // namespace

// Removing a registration uncovers the built-in generator of the code, if it has one, because
// GenerateurORI looks here first.
void EnregistrerGenerateurORI(TCodeORI Code, TGenerateurORI Generateur) {
  if (Generateur) Enregistres()[Code] = std::move(Generateur);
  else Enregistres().erase(Code);
}

void RetirerGenerateursORI() {
  Enregistres().clear();
  Preparations().clear();
}

void EnregistrerPreparationORI(TCodeORI Code, TPreparationORI Preparation) {
  if (Preparation) Preparations()[Code] = std::move(Preparation);
  else Preparations().erase(Code);
}

TGenerateurORI GenerateurORI(TCodeORI Code) {
  // A preparation wins over a registered generator of the same code. The lambda keeps its own
  // copy, so it still works if the registration is removed before it runs.
  if (const auto p = Preparations().find(Code); p != Preparations().end()) {
    TPreparationORI preparation = p->second;
    return [preparation](bool SaisieAnaAuto) {
      const TGenerateurORI generation = preparation(SaisieAnaAuto, "");
      // The preparation may return an empty function; calling it would throw, so the result is
      // then an empty list.
      return generation ? generation(SaisieAnaAuto) : std::vector<TResultatGenerationORI>{};
    };
  }
  const auto it = Enregistres().find(Code);
  if (it != Enregistres().end()) return it->second;
  return GenerateurIntegre(Code);
}

// With an exercise ending on 31 December 2024, a revision date of 15 November 2024 or of the last
// day itself gives N, and one of 31 March 2025 gives the next period.
TControleTravauxInventaire::TControleTravauxInventaire() : PeriodeN(FinExercice() >= DateRevision()) {}

// Adds a row for each catalogue code and period pair the table lacks. Pairs already there are left
// alone, so their generation and visa data stay, and a second call inserts nothing.
void TControleTravauxInventaire::CompleterLignes() {
  std::set<std::pair<int32_t, bool>> presentes;
  {
    // The inner block ends the query before the inserts write to the same table.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT COG_CODE_ORI, COG_PERIODE_N FROM CONTROLE_ORI_GEN");
    for (; !q->Eof(); q->Next())
      presentes.insert({q->FieldByName("COG_CODE_ORI").AsInteger(), q->FieldByName("COG_PERIODE_N").AsBoolean()});
  }
  for (const TEnregORI& o : TableORI())
    for (const bool periodeN : {true, false})
      if (presentes.count({static_cast<int32_t>(o.Code), periodeN}) == 0)
        KELBdd::ExecuterSQL("DB_D_REVISION",
                            Format("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_ONGLET, COG_COLLAB_GEN, "
                                   "COG_COLLAB_VISA) VALUES (%d, %s, %d, '', '')",
                                   static_cast<int>(o.Code), Sql().Booleen(periodeN).c_str(),
                                   TInitControleORIGen::OngletORI(o.Code)));
}

// Rebuilds the whole list, so references and iterators into the former Lignes() are no longer
// valid afterwards. The rights and the tax status are read again at each call, apart from the
// table rows.
void TControleTravauxInventaire::Remplir() {
  FLignes.clear();
  CompleterLignes();
  const std::array<TEnregORI, NbAssistantsORI>& catalogue = TableORI();
  const std::string collaborateur = CodeCollaborateur(), dossier = CodeDossierEnCours();
  const bool soumisIS = SoumisIS();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT COG_CODE_ORI, COG_PERIODE_N, COG_ONGLET, COG_COLLAB_GEN, COG_DATE_GEN, COG_COLLAB_VISA, "
                       "COG_DATE_VISA FROM CONTROLE_ORI_GEN ORDER BY COG_CODE_ORI");
  for (; !q->Eof(); q->Next()) {
    if (q->FieldByName("COG_PERIODE_N").AsBoolean() != PeriodeN) continue;
    const int32_t ordinal = q->FieldByName("COG_CODE_ORI").AsInteger();
    const auto it = std::find_if(catalogue.begin(), catalogue.end(),
                                 [ordinal](const TEnregORI& e) { return static_cast<int32_t>(e.Code) == ordinal; });
    // A row whose code is not in the catalogue has no label, cycle or function code to show, so it
    // is passed over.
    if (it == catalogue.end()) continue;
    // An assistant whose table this dossier's base lacks is never taken for empty: its row stays shown.
    bool vide = false;
    try {
      vide = ORIInutilise(it->Code);
    } catch (const std::exception&) {
      vide = false;
    }
    if (MasquerNonUtilises && vide) continue;
    if (!AutoriserFonctionDossier(collaborateur, it->FctCode, dossier)) continue;
    // The exception rests on the label's exact text: if "Gestion IS" is reworded in the catalogue,
    // this test must follow, or the row disappears for dossiers not subject to the tax.
    if (it->FctCode == "RGIS" && !soumisIS && it->Lib != "Gestion IS") continue;
    TLigneControleORI l;
    l.Code = it->Code;
    l.Cycle = it->Cycles;
    l.Assistant = it->Lib;
    l.RefEcr = it->RefEcr;
    l.Ordre = static_cast<int32_t>(it - catalogue.begin()) + 1;
    l.Onglet = q->FieldByName("COG_ONGLET").IsNull() ? 0 : q->FieldByName("COG_ONGLET").AsInteger();
    l.CollabGen = Texte(*q, "COG_COLLAB_GEN");
    l.DateGen = Date(*q, "COG_DATE_GEN");
    // The collaborator's code decides, not the date: a row with a date and a blank code counts as
    // not generated.
    l.Generee = !l.CollabGen.empty();
    l.CollabVisa = Texte(*q, "COG_COLLAB_VISA");
    l.DateVisa = Date(*q, "COG_DATE_VISA");
    l.Vide = vide;
    FLignes.push_back(std::move(l));
  }
  // The query orders by code, which is not the display order: the cycle compares as text, then the
  // catalogue position decides within a cycle.
  std::sort(FLignes.begin(), FLignes.end(), [](const TLigneControleORI& a, const TLigneControleORI& b) {
    return a.Cycle != b.Cycle ? a.Cycle < b.Cycle : a.Ordre < b.Ordre;
  });
}

// Returns copies: a visa switched later changes FLignes but not a list obtained earlier.
std::vector<TLigneControleORI> TControleTravauxInventaire::LignesOnglet(int32_t Onglet) const {
  std::vector<TLigneControleORI> r;
  for (const TLigneControleORI& l : FLignes)
    if (Onglet == 0 || l.Onglet == Onglet) r.push_back(l);
  return r;
}

// Only a row present in FLignes can be switched; a code that Remplir left out does nothing. The
// database is written before the row in memory, so if the update throws, the row still shows its
// former state.
void TControleTravauxInventaire::BasculerVisa(TCodeORI Code) {
  const auto it = std::find_if(FLignes.begin(), FLignes.end(), [Code](const TLigneControleORI& l) { return l.Code == Code; });
  if (it == FLignes.end()) return;
  const std::string condition =
      Format(" WHERE COG_CODE_ORI = %d AND COG_PERIODE_N = %s", static_cast<int>(Code), Sql().Booleen(PeriodeN).c_str());
  // Either half of a visa is enough to count as set, so a row with a date but no collaborator is
  // cleared rather than signed.
  if (!it->CollabVisa.empty() || it->DateVisa != 0) {
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_VISA = '', COG_DATE_VISA = 0" + condition);
    it->CollabVisa.clear();
    it->DateVisa = 0;
    return;
  }
  // Drops the time of day, so that the visa holds a whole date: 45000.75 becomes 45000.
  const TDateTime aujourdhui = std::floor(Now());
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_VISA = " + Sql().Texte(CodeCollaborateur()) +
                                           ", COG_DATE_VISA = " + Sql().LaDate(aujourdhui) + condition);
  it->CollabVisa = CodeCollaborateur();
  it->DateVisa = aujourdhui;
}

void TControleTravauxInventaire::Rapporter(const std::string& Nom, const TORIGenRetour* Retour) {
  if (Retour == nullptr) return;
  const std::string& nom = Nom;
  const auto messages = [&](std::vector<std::string>& Liste) {
    if (Retour->ListMsgGen)
      for (const std::string& m : *Retour->ListMsgGen) Liste.push_back(Format("%s - %s", nom.c_str(), m.c_str()));
  };
  // A failed generation puts its messages among the errors and stops there, so the two generation
  // flags are not read for it.
  if (!Retour->Generee) {
    messages(FListeErreurs);
    return;
  }
  if (Retour->GenerationExtraComptable && Retour->GenerationEcriture)
    FListeInformation.push_back(nom + " - Écritures et extra-comptables générés");
  else if (Retour->GenerationExtraComptable)
    FListeInformation.push_back(nom + " - Extra-comptables générés");
  else if (Retour->GenerationEcriture)
    FListeInformation.push_back(nom + " - Écritures générées");
  // These follow the summary line, if there is one; a success with neither flag set reports its
  // messages alone.
  messages(FListeInformation);
}

void TControleTravauxInventaire::Generer(TCodeORI Code) {
  TGenerateurORI generateur;
  if (const auto p = Preparations().find(Code); p != Preparations().end()) {
    // Prepared beforehand during a mass generation.
    if (FGenEnMasse) return;
    // The number is taken and then advanced, so two preparations of this control never share a
    // suffix: the first gets "0", the next "1".
    generateur = p->second(SaisieAnaAuto, std::to_string(FNumeroTableTmp++));
  } else {
    generateur = GenerateurORI(Code);
  }
  Executer(Code, generateur);
}

void TControleTravauxInventaire::Executer(TCodeORI Code, const TGenerateurORI& Generateur) {
  const TGenerateurORI& generateur = Generateur;
  if (!generateur) return;
  // The list owns the results and must outlive the loop, which hands Rapporter bare pointers to
  // them.
  const std::vector<TResultatGenerationORI> resultats = generateur(SaisieAnaAuto);
  TEnregORI e;
  ObtenirORI(Code, e);
  for (const TResultatGenerationORI& r : resultats) Rapporter(r.Nom.empty() ? e.Lib : r.Nom, r.Retour.get());
}

void TControleTravauxInventaire::GenerationSeul(TCodeORI Code) {
  FListeErreurs.clear();
  FListeInformation.clear();
  FGenEnMasse = false;
  // LignesResultat reads this flag to choose its sentence when the run reported nothing.
  FGenIsLancee = Code == coGestionIS;
  Generer(Code);
}

void TControleTravauxInventaire::GenerationEnMasse(int32_t Onglet) {
  FListeErreurs.clear();
  FListeInformation.clear();
  FGenEnMasse = true;
  FGenIsLancee = false;
  // The destructor lowers the flag on every way out, including a generator that throws, so
  // GenEnMasse() does not stay true after the run.
  struct TFin {
    bool& EnMasse;
    ~TFin() { EnMasse = false; }
  } fin{FGenEnMasse};
  std::vector<TLigneControleORI> lignes = LignesOnglet(Onglet);
  // The copy is sorted by code for the run, while FLignes keeps its display order.
  std::sort(lignes.begin(), lignes.end(),
                   [](const TLigneControleORI& a, const TLigneControleORI& b) { return a.Code < b.Code; });
  // Every question first: the loans and leasing generators prepared, then generated before the others.
  std::vector<std::pair<TCodeORI, TGenerateurORI>> preparees;
  for (TCodeORI code : CodesPrepares) {
    const auto p = Preparations().find(code);
    if (p == Preparations().end()) continue;
    // A code with no used row in the tab is not prepared, so its questions are not asked for
    // nothing.
    if (std::none_of(lignes.begin(), lignes.end(), [code](const TLigneControleORI& l) { return l.Code == code && !l.Vide; })) continue;
    preparees.emplace_back(code, p->second(SaisieAnaAuto, std::to_string(FNumeroTableTmp++)));
  }
  // Runs only once the loop above has prepared them all. Generer then skips these codes in the
  // general loop, which would otherwise generate them twice.
  for (const auto& [code, generation] : preparees) Executer(code, generation);
  for (const TLigneControleORI& l : lignes) {
    if (l.Vide) continue;
    // The corporate tax depends on every other entry: generated last.
    if (l.Code == coGestionIS) {
      // Only notes that the tax has a used row in this tab; the call after the loop generates it.
      FGenIsLancee = true;
      continue;
    }
    Generer(l.Code);
  }
  if (FGenIsLancee) Generer(coGestionIS);
}

std::vector<std::string> TControleTravauxInventaire::LignesResultat() const {
  std::vector<std::string> r;
  if (!FListeErreurs.empty()) {
    r.push_back("La génération comporte des erreurs ou un/des assistant(s) sont en défaut : ");
    r.push_back("");
    r.insert(r.end(), FListeErreurs.begin(), FListeErreurs.end());
    r.push_back("");
  }
  if (!FListeInformation.empty()) {
    r.push_back("La génération s'est bien déroulée sur le(s) assistant(s) suivant(s) : ");
    r.push_back("");
    r.insert(r.end(), FListeInformation.begin(), FListeInformation.end());
  }
  // Reached when neither list holds anything, for instance when no generator ran or none reported.
  if (r.empty())
    r.push_back(FGenIsLancee ? "Merci de valider les informations de l'DAZ avant la génération des écritures."
                             : "Aucun DAZ n'est utilisés.");
  return r;
}

std::vector<int32_t> TControleTravauxInventaire::EcrituresGenerees(const TLigneControleORI& Ligne) const {
  std::vector<int32_t> r;
  // Without a reference there is nothing to search by, so the database is not queried.
  if (!Ligne.Generee || Ligne.RefEcr.empty()) return r;
  const TDateTime debut = PeriodeN ? DebutExercice() : DebutExerciceNPlus(1);
  const TDateTime fin = PeriodeN ? FinExercice() : FinExerciceNPlus(1);
  // DISTINCT is needed because the join gives one row per entry line: an entry with three lines in
  // the period must come back once. Both bounds are included. The reference is compared with LIKE,
  // so any wildcard in it acts as a pattern.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT DISTINCT ECRITURE.ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                     "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF LIKE " + Sql().Texte(Ligne.RefEcr) +
                         " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= " + DateSerie(debut) +
                         " AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " + DateSerie(fin) + " ORDER BY ECRITURE.ECR_CODE");
  for (; !q->Eof(); q->Next()) r.push_back(q->Fields()[0]->AsInteger());
  return r;
}

}  // namespace kel
