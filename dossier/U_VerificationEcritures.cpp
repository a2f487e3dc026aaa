// Entry checks, repairs and generated piece numbers of the open dossier (see U_VerificationEcritures.h).
#include "dossier/U_VerificationEcritures.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

using outils_dossier::AliasDossier;
// Marker that separates balancing rows from real ones. LireAnalytique sorts rows on it and
// CreerSectionsReequilibrage creates the sections under it, so rows stored under another code
// would be summed as real splits and never replaced.
constexpr const char* SectionReequilibrage = "#ANA";
constexpr int32_t TailleLotBAP = 500;

// The function-local static is built on first use and handed out by reference, so the set
// installed by DefinirServicesVerificationEcritures is seen by later calls. Until then the
// default-built set applies, which is why the steps test for their callbacks.
TServicesVerificationEcritures& ServicesVerification() {
  static TServicesVerificationEcritures services;
  return services;
}

// Tells only that the callbacks are installed, not that the dossier keeps analytic accounting;
// VerifierEcritures asks GestionAnalytiqueActive for that afterwards. The step is all or nothing
// because EquilibrerAnalytique calls its callbacks without testing them.
bool ServicesAnalytiques() {
  const TServicesVerificationEcritures& s = ServicesVerification();
  return s.GestionAnalytiqueActive && s.NombreNiveauxAna && s.AnalytiqueHierarchique && s.CompteAnalytique &&
         s.CleRepartitionAutoCompte && s.RepartirAnalytiqueParCle && s.AjouterAnalytiqueLigne;
}
// Presence test only, as for the analytic services: the answer of GestionBAPBAEActive is read by
// the caller once this is true.
bool ServicesBAP() { return ServicesVerification().GestionBAPBAEActive && ServicesVerification().RequetesSuppressionBAPParLots; }

// A missing service is logged and the run goes on with its other steps; nothing is raised and
// nothing enters the caller's report.
void TracerEtapeIgnoree(const std::string& Methode, const std::string& Etape) {
  KELLog::Ecrire(Methode, Etape + " ignoré(e) : service non installé");
}

const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

// A NULL amount reads as zero, so sums need no special case and a NULL debit compares equal to its
// rounded value and is not rewritten for that reason.
Currency MontantChamp(TKELQuery& Requete, const char* Champ) {
  const TField& champ = Requete.FieldByName(Champ);
  return champ.IsNull() ? Currency() : champ.AsCurrency();
}

// The month is not padded: month 3 of 2024 gives "3/2024".
std::string MoisAnnee(int Mois, int Annee) { return std::to_string(Mois) + "/" + std::to_string(Annee); }

// Runs the statements in one write block of the dossier database; nothing for an empty list.
void ExecuterBloc(const TStringList& Requetes) {
  // Leaves before the write block is opened, so callers may pass whatever they collected without
  // testing it.
  if (Requetes.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), false);
  for (const std::string& r : Requetes) KELBdd::ExecuterSQL(AliasDossier, r);
  // Reached only when every statement has run; an exception from one of them leaves the function
  // without ending the block normally.
  bloc.Terminer();
}

// The line-break characters in SQL. The server writes them char(10) and the Jet files Chr(10); the Jet files
// of this build are kept by an SQLite store that knows only char(), which the server knows too, so one form
// serves every store.
std::string CaractereSQL(int Code) { return Format("char(%d)", Code); }

// Breaks are dropped, not replaced by a blank: "AB", CR, LF, "CD" becomes "ABCD". Working byte by
// byte cannot split an accented letter, since the bytes of a multi-byte UTF-8 character are never
// CR or LF.
std::string SansSautsLigne(const std::string& Texte) {
  std::string r;
  r.reserve(Texte.size());
  for (char c : Texte)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

std::string SansGuillemets(const std::string& Texte) {
  std::string r = Texte;
  r.erase(std::remove(r.begin(), r.end(), '"'), r.end());
  return r;
}

// The journal code padded with blanks or cut to 4 characters.
std::string JournalSur4(const std::string& CodeJournal) {
  // Cut and count go by characters through the utf8 helpers, not by bytes, so an accented letter
  // takes one of the four places. "VE" becomes "VE" followed by two blanks.
  std::string r = utf8::Debut(CodeJournal, 4);
  for (size_t n = utf8::Longueur(r); n < 4; ++n) r += ' ';
  return r;
}

// Builds two year digits, two month digits, a dash, the journal on 4 characters and a dash.
// Journal "VE" in March 2024 gives "2403-VE  -", 10 characters. DernierCompteurPiece compares and
// skips exactly 10 characters, so both must change together.
std::string PrefixePiece(const std::string& CodeJournal, int32_t Annee, int32_t Mois) {
  const std::string annee = std::to_string(Annee);
  return Format("%s%2.2d-%s-", annee.substr(annee.size() > 2 ? annee.size() - 2 : 0), Mois, JournalSur4(CodeJournal));
}

// Rewrites without double quotes the column of the rows the selection gives (their code, their text), in
// one write block; the number of rows rewritten.
int RetirerGuillemets(const std::string& Selection, const char* Table, const char* Colonne, const char* Code) {
  TStringList requetes;
  {
    // The inner scope releases the reading query before ExecuterBloc writes to the table it reads;
    // the new values wait in the list meanwhile.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasDossier, Selection);
    for (q->First(); !q->Eof(); q->Next())
      requetes.push_back(Format("UPDATE %s SET %s = %s WHERE %s = %d", Table, Colonne,
                                Sql().Texte(SansGuillemets(q->FieldByName(Colonne).AsString())), Code,
                                q->FieldByName(Code).AsInteger()));
  }
  ExecuterBloc(requetes);
  return static_cast<int>(requetes.size());
}

// ---- Line breaks -------------------------------------------------------------------------------------------

// Strips the line breaks of the pieces and labels of one table's lines whose entry is not hashed; the number
// of lines rewritten.
int32_t SupprimerSautsLigneTable(const char* TableLignes, const char* TableEntetes, const char* CleEntete,
                                 const char* Code, const char* Piece, const char* Libelle, const char* Hachage) {
  const std::string lf = CaractereSQL(10), cr = CaractereSQL(13);
  // The LEFT JOIN keeps lines whose entry does not exist: their hash column comes back NULL, which
  // counts as not hashed. A break in either column selects the line, and both columns are then
  // rewritten.
  const std::string selection = Format(
      "SELECT L.%s, L.%s, L.%s FROM %s AS L LEFT JOIN %s AS E ON E.%s = L.%s "
      "WHERE ((E.%s = \"\") OR (E.%s IS NULL)) AND ((InStr(L.%s, %s) > 0) OR (InStr(L.%s, %s) > 0) OR "
      "(InStr(L.%s, %s) > 0) OR (InStr(L.%s, %s) > 0))",
      Code, Piece, Libelle, TableLignes, TableEntetes, CleEntete, CleEntete, Hachage, Hachage, Piece, lf, Piece, cr,
      Libelle, lf, Libelle, cr);
  TStringList requetes;
  {
    std::unique_ptr<TKELQuery> lignes = KELBdd::CreerRequete(AliasDossier, selection);
    for (lignes->First(); !lignes->Eof(); lignes->Next())
      requetes.push_back(Format("UPDATE %s SET %s=%s, %s=%s WHERE %s=%d", TableLignes, Piece,
                                Sql().Texte(SansSautsLigne(lignes->FieldByName(Piece).AsString())), Libelle,
                                Sql().Texte(SansSautsLigne(lignes->FieldByName(Libelle).AsString())), Code,
                                lignes->FieldByName(Code).AsInteger()));
  }
  ExecuterBloc(requetes);
  return static_cast<int32_t>(requetes.size());
}

// ---- The monthly verification ------------------------------------------------------------------------------

// One visit: a month, or the part of it before or after the end of exercise N (day bounds, 0 for none).
struct TVisite {
  int Annee = 0;
  int Mois = 0;
  // JourMax and JourApres cut a month into two parts that share no day. With an exercise ending on
  // 15 June, one visit has JourMax 15 (days up to 15) and the next JourApres 15 (days from 16).
  int JourMax = 0;
  int JourApres = 0;

  // The text relies on the aliases E for ECRITURE and L for LIGNE_ECRITURE, so a query that embeds
  // it must declare both. A bound of 0 adds no day test.
  std::string Condition() const {
    std::string c = Format("(E.ECR_ANNEE = %d) AND (E.ECR_MOIS = %d)", Annee, Mois);
    if (JourMax > 0) c += Format(" AND (L.LE_JOUR <= %d)", JourMax);
    if (JourApres > 0) c += Format(" AND (L.LE_JOUR > %d)", JourApres);
    return c;
  }
};

// What one run decided once: the steps it runs and the state shared by its visits.
struct TExecution {
  // The window and the report list belong to the caller and either may be null; Signaler and
  // VerifierVisite test for it.
  TAttente* Attente = nullptr;
  TStringList* Erreurs = nullptr;
  bool AfficherAttente = false;
  bool Reparations = false;    // step 3, its own parts below
  bool BAP = false;            // 3d
  bool Pieces = false;         // 3f
  bool Analytique = false;     // step 4
  // Stays 0 when the analytic step is off, and a value below 1 stops EquilibrerAnalytique before
  // it creates a balancing row.
  int32_t NiveauxAna = 0;
  // Kept for the whole run, so CreerSectionsReequilibrage is called at most once, and only when a
  // first gap needs a balancing row.
  bool SectionsCreees = false;
  std::map<std::string, bool> ComptesAnalytiques;

  void Signaler(const std::string& Ligne) const {
    if (Erreurs != nullptr) Erreurs->push_back(Ligne);
  }
  // Asks the service once per account and run, then answers from the map. The answer is therefore
  // taken as fixed while the run lasts.
  bool CompteAnalytique(const std::string& Compte) {
    auto it = ComptesAnalytiques.find(Compte);
    if (it == ComptesAnalytiques.end()) it = ComptesAnalytiques.emplace(Compte, ServicesVerification().CompteAnalytique(Compte)).first;
    return it->second;
  }
};

// The analytic rows of one line, summed apart: balancing rows ("#ANA" on some level) and real rows, each as
// entry-currency and pivot balances (debit - credit).
struct TSommesAnalytiques {
  Currency ReelOrg, ReelPiv, EquilibreOrg, EquilibrePiv;
  // Row codes of the balancing rows alone, so that deleting them leaves the real splits of the
  // line untouched.
  std::vector<int32_t> CodesEquilibre;
};

// Reads the analytic rows of a whole visit in one query instead of one query per line. A line
// without any row has no entry in the map, which EquilibrerAnalytique must tell apart from a line
// whose sums are zero.
std::map<int32_t, TSommesAnalytiques> LireAnalytique(const TVisite& V) {
  std::map<int32_t, TSommesAnalytiques> sommes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT A.ANA_CODE, A.LE_CODE, A.ANA_N1, A.ANA_N2, A.ANA_N3, A.ANA_DEB_ORG, A.ANA_CRE_ORG, A.ANA_DEB_PIV, "
      "A.ANA_CRE_PIV FROM ANALYTIQUE AS A WHERE A.LE_CODE IN (SELECT L.LE_CODE FROM LIGNE_ECRITURE AS L "
      "INNER JOIN ECRITURE AS E ON E.ECR_CODE = L.ECR_CODE WHERE " +
          V.Condition() + ")");
  for (q->First(); !q->Eof(); q->Next()) {
    TSommesAnalytiques& s = sommes[q->FieldByName("LE_CODE").AsInteger()];
    const Currency org = MontantChamp(*q, "ANA_DEB_ORG") - MontantChamp(*q, "ANA_CRE_ORG");
    const Currency piv = MontantChamp(*q, "ANA_DEB_PIV") - MontantChamp(*q, "ANA_CRE_PIV");
    // One level is enough: a row with a real section on level 1 and the marker on level 2 counts
    // as balancing.
    const bool equilibre = q->FieldByName("ANA_N1").AsString() == SectionReequilibrage ||
                           q->FieldByName("ANA_N2").AsString() == SectionReequilibrage ||
                           q->FieldByName("ANA_N3").AsString() == SectionReequilibrage;
    if (equilibre) {
      s.EquilibreOrg += org;
      s.EquilibrePiv += piv;
      s.CodesEquilibre.push_back(q->FieldByName("ANA_CODE").AsInteger());
    } else {
      s.ReelOrg += org;
      s.ReelPiv += piv;
    }
  }
  return sommes;
}

// The side and amount of a balancing row for the gap (line balance - real rows' balance). A line without
// debit takes the credit side, where the gap counts the other way whatever its sign: taking its absolute
// value there would add credit to a split whose credits already exceed the line.
std::pair<bool, Currency> CoteEcart(Currency Debit, Currency Ecart) {
  // On a credit line of 100 with 60 of real credits, the gap is -100 + 60 = -40 and the result is
  // a credit of 40. With 120 of real credits the gap is 20 and the result a credit of -20, which
  // brings the split back to 100.
  if (Debit == Currency()) return {true, -Ecart};
  return {false, Ecart};
}

// The codes of the balancing sections of the levels in use ("" beyond).
std::array<std::string, 3> SectionsEquilibre(int32_t Niveaux) {
  // Two levels give "#ANA", "#ANA" and an empty third code; more than three levels are treated as
  // three, the number of section columns in ANALYTIQUE.
  std::array<std::string, 3> n;
  for (int32_t i = 0; i < std::min<int32_t>(Niveaux, 3); ++i) n[static_cast<size_t>(i)] = SectionReequilibrage;
  return n;
}

struct TLigneVerifiee {
  int32_t Code = 0;
  int32_t EcrCode = 0;
  std::string Compte, Journal, Monnaie;
  Currency DebOrg, CreOrg, DebPiv, CrePiv;
};

// Compares the line's balance with its analytic rows, first in the entry currency, then in the
// pivot currency when the first agrees. It writes at once, unlike the repairs that VerifierVisite
// queues, and runs its deletions before any new row is added.
void EquilibrerAnalytique(TExecution& X, const TVisite& V, const TLigneVerifiee& L,
                          const std::map<int32_t, TSommesAnalytiques>& Sommes) {
  // Only accounts starting with 1 to 8, C or F are handled. For any other first character, or an
  // empty account, even existing analytic rows are left as they are.
  if (L.Compte.empty() || std::string("12345678CF").find(L.Compte[0]) == std::string::npos) return;
  const auto it = Sommes.find(L.Code);
  TStringList suppressions;
  // An account that is not analytic must carry no split: all rows of the line go, real ones
  // included. The subquery checks the account again beside the line code, so the deletion applies
  // only if the stored line still bears that account.
  if (!X.CompteAnalytique(L.Compte)) {
    if (it != Sommes.end())
      suppressions.push_back(Format("DELETE * FROM ANALYTIQUE WHERE LE_CODE IN (SELECT LE_CODE FROM LIGNE_ECRITURE "
                                    "WHERE (LE_CODE = %d) AND (CPT_CODE = %s))",
                                    L.Code, Sql().Texte(L.Compte)));
    ExecuterBloc(suppressions);
    return;
  }
  if (X.NiveauxAna < 1) return;

  // A line without rows gets zero sums, so its whole balance becomes the gap to fill.
  const TSommesAnalytiques s = it != Sommes.end() ? it->second : TSommesAnalytiques{};
  const Currency soldeOrg = L.DebOrg - L.CreOrg, soldePiv = L.DebPiv - L.CrePiv;
  auto supprimerEquilibre = [&] {
    std::string codes;
    for (int32_t c : s.CodesEquilibre) codes += (codes.empty() ? "" : ", ") + std::to_string(c);
    if (!codes.empty()) suppressions.push_back("DELETE * FROM ANALYTIQUE WHERE ANA_CODE IN (" + codes + ")");
  };
  auto creerSections = [&] {
    if (X.SectionsCreees) return;
    CreerSectionsReequilibrage();
    X.SectionsCreees = true;
  };
  const std::array<std::string, 3> sections = SectionsEquilibre(X.NiveauxAna);

  if (soldeOrg == s.ReelOrg + s.EquilibreOrg) {
    // Both balances hold with the balancing rows counted in, so a line already balanced by an
    // earlier run is left alone instead of being rebuilt.
    if (soldePiv == s.ReelPiv + s.EquilibrePiv) return;
    if (s.EquilibrePiv != Currency()) supprimerEquilibre();
    ExecuterBloc(suppressions);
    if (s.ReelPiv == soldePiv) return;
    creerSections();
    const auto [credit, montant] = CoteEcart(L.DebPiv, soldePiv - s.ReelPiv);
    const char* cote = credit ? "CRE" : "DEB";
    KELBdd::ExecuterSQL(AliasDossier,
                        Format("INSERT INTO ANALYTIQUE (ANA_N1, ANA_N2, ANA_N3, ANA_%s_ORG, ANA_%s_PIV, LE_CODE) "
                               "VALUES (\"%s\", \"%s\", \"%s\", 0, %s, %d)",
                               cote, cote, sections[0], sections[1], sections[2], KELValSQL::Monnaie(montant), L.Code));
    return;
  }

  // The old balancing rows go first, and the gap is then measured against the real rows alone. For
  // a debit line of 100 with 60 real and 30 balancing, the 30 is deleted and one new row of 40
  // replaces it; adding the missing 10 would pile up rows.
  if (s.EquilibreOrg != Currency()) supprimerEquilibre();
  ExecuterBloc(suppressions);
  // The balancing rows were the only excess: with 100 real and 30 balancing on a line of 100, the
  // deletion is enough.
  if (s.ReelOrg == soldeOrg) return;
  // An automatic distribution key takes precedence over the balancing section: the split is left
  // to the service and no report line is written.
  const std::string cle = ServicesVerification().CleRepartitionAutoCompte(L.Compte);
  if (!cle.empty()) {
    ServicesVerification().RepartirAnalytiqueParCle(L.Code, cle);
    return;
  }
  creerSections();
  const auto [credit, montant] = CoteEcart(L.DebOrg, soldeOrg - s.ReelOrg);
  // Mind the argument order: the third section comes after the amount, not beside the first two.
  ServicesVerification().AjouterAnalytiqueLigne(credit, sections[0], sections[1], montant, sections[2], L.Code, Currency(), false);
  // One message spread over two report entries; the second starts with two blanks to read as its
  // continuation. The amount may be negative, as CoteEcart gives it.
  X.Signaler("- L'écriture n°" + std::to_string(L.EcrCode) + " du " + MoisAnnee(V.Mois, V.Annee) +
             " concernant le journal " + L.Journal);
  X.Signaler("  a une écriture analytique pour le compte " + L.Compte + " déséquilibrée de la somme de " +
             KELFormater::Nombre(montant, ktcMonnetaire) + L.Monnaie);
}

// An entry without FEC number: ECR_NUM_FEC empty or 0 (the column holds text).
bool SansNumeroFEC(const std::string& NumFEC) {
  // Blanks around the value are ignored. Text that is not a number, such as "A12", counts as a FEC
  // number, so the entry's pieces are then left alone.
  const std::string n = Trim(NumFEC);
  int32_t valeur = 0;
  return n.empty() || (TryStrToInt(n, valeur) && valeur == 0);
}

// Walks the lines of one visit in a single pass. Analytic balancing writes as it goes, while the
// repairs are collected and run in one write block after the reading query is released.
void VerifierVisite(TExecution& X, const TVisite& V) {
  std::unique_ptr<TKELQuery> lignes = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT L.LE_CODE, L.LE_JOUR, L.LE_DEB_ORG, L.LE_CRE_ORG, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_NOTE, L.LE_PIECE, "
      "L.CPT_CODE, E.ECR_ANNEE, E.ECR_MOIS, E.JNL_CODE, E.ECR_MON, E.ECR_NUM_FEC, E.ECR_CODE "
      "FROM LIGNE_ECRITURE AS L INNER JOIN ECRITURE AS E ON E.ECR_CODE = L.ECR_CODE WHERE " +
          V.Condition() + " ORDER BY E.ECR_CODE, E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR");
  const bool attente = X.Attente != nullptr && X.AfficherAttente;
  if (attente) {
    X.Attente->SetValeurMax(lignes->RecordCount());
    X.Attente->SetTexte(Format("Vérification des écritures du %2.2d/%d", V.Mois, V.Annee));
    X.Attente->SetPosition(0);
  }
  std::map<int32_t, TSommesAnalytiques> sommes;
  if (X.Analytique) sommes = LireAnalytique(V);

  const std::string monnaieDossier(1, MonnaieDossier());
  TStringList requetes;
  std::vector<int32_t> lignesBAP;
  int position = 0;
  for (lignes->First(); !lignes->Eof(); lignes->Next()) {
    if (attente) X.Attente->SetPosition(++position);
    TLigneVerifiee l;
    l.Code = lignes->FieldByName("LE_CODE").AsInteger();
    l.EcrCode = lignes->FieldByName("ECR_CODE").AsInteger();
    l.Compte = lignes->FieldByName("CPT_CODE").AsString();
    l.Journal = lignes->FieldByName("JNL_CODE").AsString();
    l.Monnaie = lignes->FieldByName("ECR_MON").AsString();
    l.DebOrg = MontantChamp(*lignes, "LE_DEB_ORG");
    l.CreOrg = MontantChamp(*lignes, "LE_CRE_ORG");
    l.DebPiv = MontantChamp(*lignes, "LE_DEB_PIV");
    l.CrePiv = MontantChamp(*lignes, "LE_CRE_PIV");

    if (X.Reparations) {
      const int32_t jour = lignes->FieldByName("LE_JOUR").AsInteger();
      // Emptying an oversized note does not set reparee: the amounts and the day are unchanged, so
      // the line is not added to lignesBAP on that account.
      if (!KELRichText::VerifierTailleRichText(lignes->FieldByName("LE_NOTE").AsString())) {
        requetes.push_back(Format("UPDATE LIGNE_ECRITURE SET LE_NOTE = \"\" WHERE (LE_CODE = %d)", l.Code));
        X.Signaler("- La note de bordereau de la ligne d'écriture du " + std::to_string(jour) + "/" +
                   MoisAnnee(V.Mois, V.Annee) + " qui est liée au compte \"" + l.Compte +
                   "\", et qui est présente dans le journal \"" + l.Journal + "\" est supprimée car trop volumineuse");
      }

      const Currency debit = KELFormater::ArrondiMonnetaire(l.DebOrg);
      const Currency credit = KELFormater::ArrondiMonnetaire(l.CreOrg);
      // The day returned by TestJour is the one to keep. If it differs from the stored day, the
      // line is rewritten and the old and new days are both reported.
      const int32_t jourLimite = KELDateHeure::TestJour(jour, V.Mois, V.Annee);
      bool reparee = false;
      if (debit != l.DebOrg || credit != l.CreOrg || jourLimite != jour) {
        requetes.push_back(Format("UPDATE LIGNE_ECRITURE SET LE_DEB_ORG = %s, LE_CRE_ORG = %s, LE_JOUR = %d WHERE "
                                  "(LE_CODE = %d)",
                                  KELValSQL::Monnaie(debit), KELValSQL::Monnaie(credit), jourLimite, l.Code));
        reparee = true;
      }
      // Only when the entry is in the dossier's own currency must the pivot amounts equal the
      // entry amounts, compared here after rounding. An entry in another currency keeps its
      // converted pivot amounts.
      if (l.Monnaie == monnaieDossier && (l.DebPiv != debit || l.CrePiv != credit)) {
        requetes.push_back(Format("UPDATE LIGNE_ECRITURE SET LE_DEB_PIV = %s, LE_CRE_PIV = %s WHERE (LE_CODE = %d)",
                                  KELValSQL::Monnaie(debit), KELValSQL::Monnaie(credit), l.Code));
        reparee = true;
      }
      // Added once per line even when both updates above apply, and only when the BAP step is on,
      // which guarantees that the service called after the loop is installed.
      if (reparee && X.BAP) lignesBAP.push_back(l.Code);
      if (jourLimite != jour) {
        X.Signaler("- L'écriture du journal \"" + l.Journal + "\" au " + MoisAnnee(V.Mois, V.Annee));
        X.Signaler("  comportait une ligne avec le jour supérieur (" + std::to_string(jour) +
                   ") au nombre de jour du mois (" + std::to_string(jourLimite) + ")");
      }
      // Pieces of an entry that already has a FEC number are never rewritten.
      if (X.Pieces && SansNumeroFEC(lignes->FieldByName("ECR_NUM_FEC").AsString())) {
        const std::string piece = lignes->FieldByName("LE_PIECE").AsString();
        // The trim counts as a correction too: a piece that differs only by blanks at its ends is
        // rewritten and reported.
        const std::string nouvelle = Trim(ServicesVerification().TraiterCaracSpeciaux(piece));
        if (nouvelle != piece) {
          requetes.push_back(Format("UPDATE LIGNE_ECRITURE SET LE_PIECE = %s WHERE (LE_CODE = %d)",
                                    Sql().Texte(nouvelle), l.Code));
          X.Signaler("- L'écriture du journal \"" + l.Journal + "\" avec le numéro de pièce " + piece +
                     " a été remplacé par ce numéro de pièce : " + nouvelle);
        }
      }
    }
    if (X.Analytique) EquilibrerAnalytique(X, V, l, sommes);
  }
  // Closes the reading query before the collected statements update the table it was reading.
  lignes.reset();
  // Called before ExecuterBloc so that the statements it puts into requetes run in the same write
  // block as the line repairs.
  if (!lignesBAP.empty()) ServicesVerification().RequetesSuppressionBAPParLots(&lignesBAP, requetes, TailleLotBAP);
  ExecuterBloc(requetes);
}

}  // namespace

// Replaces the whole set, not single callbacks: one left empty in S is uninstalled, and the step
// that needs it is skipped. It must be called before the checks that are to use it.
void DefinirServicesVerificationEcritures(TServicesVerificationEcritures S) { ServicesVerification() = std::move(S); }

// Finds the highest counter in use for the journal and month. The maximum is taken on text, which
// matches numeric order because NumeroPieceGenere pads counters to six digits: "000041" sorts
// below "000100".
int32_t DernierCompteurPiece(const std::string& CodeJournal, int32_t Annee, int32_t Mois) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier, "SELECT MAX(LE_PIECE) AS PIECE FROM LIGNE_ECRITURE WHERE LEFT(LE_PIECE, 10) = " +
                        Sql().Texte(PrefixePiece(CodeJournal, Annee, Mois)));
  if (q->IsEmpty() || q->FieldByName("PIECE").IsNull()) return 0;
  int32_t compteur = 0;
  // Skips the 10-character prefix and reads six characters, so "2403-VE  -000041" gives 41. A
  // remainder that is not a number, or is negative, gives 0, as if no piece existed.
  if (!TryStrToInt(Trim(utf8::Milieu(q->FieldByName("PIECE").AsString(), 10, 6)), compteur) || compteur < 0) return 0;
  return compteur;
}

// Zero means "next after the highest stored": with 41 in use, the result ends in 000042. Any other
// value is used without reading the database, so a caller can number a series itself. Nothing is
// reserved: two calls with 0 return the same number until a line bearing it is stored.
void NumeroPieceGenere(const std::string& CodeJournal, int32_t Annee, int32_t Mois, std::string& Numero,
                       int32_t Compteur) {
  if (Compteur == 0) Compteur = DernierCompteurPiece(CodeJournal, Annee, Mois) + 1;
  Numero = PrefixePiece(CodeJournal, Annee, Mois) + Format("%6.6d", Compteur);
}

// Compares dates as whole numbers built from year, month and day: 15 March 2024 becomes 20240315,
// and DateMax itself is included. The count is of lines, so an entry without lines does not make
// the result true.
bool ExisteEcrituresNonValidees(TDateTime DateMax) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(DateMax, annee, mois, jour);
  // An entry stored without validation date holds NULL there: it is no more validated than one holding 0.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      Format("SELECT COUNT(*) AS NB FROM LIGNE_ECRITURE AS L INNER JOIN ECRITURE AS E ON E.ECR_CODE = L.ECR_CODE "
             "WHERE ((E.ECR_DATE_VAL = 0) OR (E.ECR_DATE_VAL IS NULL)) AND "
             "(E.ECR_ANNEE * 10000 + E.ECR_MOIS * 100 + L.LE_JOUR <= %d)",
             annee * 10000 + mois * 100 + jour));
  // A COUNT without grouping returns one row even when nothing matches, so no test for an empty
  // result is needed.
  return q->FieldByName("NB").AsInteger() > 0;
}

TDateTime DateDerniereValidation() { return DerniereDateValidation(); }

void SupprimerSautsLigneEcritures(bool Rafraichir) {
  // Only this count, for the current entries, can trigger the refresh below; the history tables
  // are cleaned as well, but the refreshed table does not show them.
  const int32_t lignes = SupprimerSautsLigneTable("LIGNE_ECRITURE", "ECRITURE", "ECR_CODE", "LE_CODE", "LE_PIECE",
                                                  "LE_LIB", "ECR_HACHAGE");
  SupprimerSautsLigneTable("HISTO_LIGNE_ECRITURE", "HISTO_ECRITURE", "HE_CODE", "HLE_CODE", "HLE_PIECE", "HLE_LIB",
                           "HE_HACHAGE");
  TKELTable* table = DataModuleBDDCompta().TableLIGNE_ECRITURE();
  // Rafraichir forces the reload even when no line was rewritten.
  if ((lignes > 0 || Rafraichir) && table != nullptr) KELBdd::RafraichirTables({table});
}

// Cleans the references first, then the pieces, each in its own write block, and only for entries
// not validated. The searched quote is put between single quotes in the SQL because it is itself a
// double quote.
void CorrigerGuillemetsEcritures(std::string& CompteRendu) {
  const char* nonValidee = "((E.ECR_DATE_VAL = 0) OR (E.ECR_DATE_VAL IS NULL))";
  const int n = RetirerGuillemets(
      Format("SELECT E.ECR_CODE, E.ECR_REF FROM ECRITURE AS E WHERE %s AND (InStr(E.ECR_REF, '\"') > 0)", nonValidee),
      "ECRITURE", "ECR_REF", "ECR_CODE");
  const int m = RetirerGuillemets(
      Format("SELECT L.LE_CODE, L.LE_PIECE FROM LIGNE_ECRITURE AS L INNER JOIN ECRITURE AS E ON E.ECR_CODE = "
             "L.ECR_CODE WHERE %s AND (InStr(L.LE_PIECE, '\"') > 0)",
             nonValidee),
      "LIGNE_ECRITURE", "LE_PIECE", "LE_CODE");
  // Whatever the caller had in the text is discarded, and it stays empty when nothing was
  // corrected.
  CompteRendu.clear();
  if (n > 0) {
    CompteRendu = Format("Modification de %d référence(s) d'écriture", n);
    if (m > 0) CompteRendu += Format(" et modification de %d pièce(s) de ligne d'écriture", m);
  } else if (m > 0) {
    CompteRendu = Format("Modification de %d pièce(s) de ligne d'écriture", m);
  }
}

void CreerSectionsReequilibrage() {
  // Tested here as well because this function can be called outside VerifierEcritures, which
  // checks the services for its own run only.
  if (!ServicesVerification().NombreNiveauxAna || !ServicesVerification().AnalytiqueHierarchique) {
    TracerEtapeIgnoree("CreerSectionsReequilibrage", "Création des sections de rééquilibrage");
    return;
  }
  // Capped at three, since the table has only the columns SEC_N1 to SEC_N3.
  const int32_t niveaux = std::min<int32_t>(ServicesVerification().NombreNiveauxAna(), 3);
  TKELTable& sections = *DataModuleBDDCompta().TableSECTION_ANA();
  // The data module opens the sections only for a dossier that kept analytic accounting when it opened.
  if (!sections.Active()) sections.Open();
  const bool hierarchique = ServicesVerification().AnalytiqueHierarchique();
  // Level i's section: "#ANA" on levels 1 to i when hierarchical, on level i alone otherwise.
  auto ajouter = [&](int32_t Niveau) {
    KELBdd::AjouterEnreg(sections);
    for (int32_t k = 1; k <= 3; ++k)
      sections.FieldByName(Format("SEC_N%d", k))
          .SetAsString((hierarchique ? k <= Niveau : k == Niveau) ? SectionReequilibrage : "");
    sections.FieldByName("SEC_LIB").SetAsString(Format("Section de niveau %d générée par l'analyse", Niveau));
    KELBdd::ValiderOuAnnulerEnreg(sections);
  };
  if (hierarchique) {
    // In a hierarchical plan the level 1 section stands for the whole set: once it is found, the
    // deeper levels are not looked up.
    if (sections.FindKey({Variant(std::string(SectionReequilibrage)), Variant(std::string()), Variant(std::string())}))
      return;
    // With two levels this adds ("#ANA", "", "") and then ("#ANA", "#ANA", ""), parent before
    // child.
    for (int32_t i = 1; i <= niveaux; ++i) ajouter(i);
    return;
  }
  // Without hierarchy the levels are independent, so each is looked up on its own column and only
  // the missing ones are added. Level 2 gives ("", "#ANA", "").
  for (int32_t i = 1; i <= niveaux; ++i)
    if (!sections.Locate(Format("SEC_N%d", i), {Variant(std::string(SectionReequilibrage))}, {})) ajouter(i);
}

// Settles once which steps can run, then visits every month from the start of the exercise to the
// end of the following one. With neither a report list nor active analytic accounting, it returns
// without reading a line.
void VerifierEcritures(TAttente* Attente, TStringList* Erreurs, bool AnalytiqueSeulement) {
  TExecution x;
  x.Attente = Attente;
  x.Erreurs = Erreurs;
  // The window follows the lines whenever the run is more than the importer's analytic pass, a report
  // list given or not.
  x.AfficherAttente = Attente != nullptr && !AnalytiqueSeulement;
  // The repairs need a report list: with a null Erreurs, only the analytic balancing can run.
  x.Reparations = !AnalytiqueSeulement && Erreurs != nullptr;
  if (x.Reparations) {
    if (ServicesBAP())
      x.BAP = ServicesVerification().GestionBAPBAEActive();
    else
      TracerEtapeIgnoree("VerifierEcritures", "Suppression des BAP/BAE des lignes corrigées");
    // This service is optional on its own; without it the other repairs still run.
    x.Pieces = static_cast<bool>(ServicesVerification().TraiterCaracSpeciaux);
    if (!x.Pieces) TracerEtapeIgnoree("VerifierEcritures", "Correction des numéros de pièce");
  }
  if (ServicesAnalytiques()) {
    x.Analytique = ServicesVerification().GestionAnalytiqueActive();
    if (x.Analytique) x.NiveauxAna = ServicesVerification().NombreNiveauxAna();
  } else {
    TracerEtapeIgnoree("VerifierEcritures", "Équilibrage analytique");
  }
  // Nothing to repair nor to balance: the walk would read every line for nothing.
  if (!x.Reparations && !x.Analytique) return;

  int annee = 0, mois = 0, jour = 0;
  DecodeDate(DebutExercice(), annee, mois, jour);
  int anneeFinN = 0, moisFinN = 0, jourFinN = 0;
  DecodeDate(FinExercice(), anneeFinN, moisFinN, jourFinN);
  // True when exercise N ends before the last day of its month, for example on 15 June; that month
  // then belongs to two exercises.
  const bool finNCoupeLeMois = jourFinN != KELDateHeure::NbJoursMois(moisFinN, anneeFinN);
  const TDateTime finNp1 = FinExerciceNPlus(1);
  // The test uses the first day of the month, so the month in which exercise N+1 ends is visited
  // whole. With exercises from 1 July 2023 to 30 June 2025, the loop makes 24 visits.
  while (EncodeDate(annee, mois, 1) < finNp1) {
    if (finNCoupeLeMois && annee == anneeFinN && mois == moisFinN) {
      // The shared month is visited in two parts, so that no visit mixes lines of exercise N with
      // lines of the next one.
      VerifierVisite(x, {annee, mois, jourFinN, 0});
      VerifierVisite(x, {annee, mois, 0, jourFinN});
    } else {
      VerifierVisite(x, {annee, mois, 0, 0});
    }
    if (++mois > 12) {
      mois = 1;
      ++annee;
    }
  }
}

}  // namespace kel
