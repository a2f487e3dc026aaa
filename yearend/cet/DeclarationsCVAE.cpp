// The official CVAE forms (see DeclarationsCVAE.h).
#include "yearend/cet/DeclarationsCVAE.h"

#include <limits>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"
#include "yearend/cet/AcomptesCVAE.h"
#include "yearend/cet/ServicesCET.h"

namespace kel {

namespace {

// Decides which CVAE forms can be opened, builds the pages and keys they are filled with, and
// moves values between the form stores and the dossier's extra-accounting table. Plain helpers
// give the menu state, the layout file and the page numbering, while the establishments of the
// 1330-CVAE go to the entry generator. A changed field is first looked up in a temporary table for
// its extra-accounting code, and both write-back paths end in EcrireExtraComptableCVAE.
// Ecrire1329DEF brings the computed column and the instalments totalled by CumulerAcomptes1329AC
// into the 1329-DEF store, the same store Paiement1329DEF reads for the payment.
Currency EurDecl(int64_t e) { return Currency::DepuisEntier(e); }
Currency RDecl(Currency c) { return c.Arrondir(0); }
Currency PositifDecl(Currency c) { return c < Currency() ? Currency() : c; }

// The value of a 1329-AC key, 0 without row.
Currency ValeurAC(const TMagasinFormulaireCET& M, const std::string& Cle) {
  // The existence test comes first because LireValeur raises EGestion on a missing key; here a
  // missing key is an ordinary case.
  return M.Existe(Cle) ? M.LireValeur(Cle) : Currency();
}

}  // namespace

TMenuEditionCVAE MenuEditionCVAE(const TCalculCVAE& Calcul, int ColonneDepot, bool Colonne1Active) {
  TMenuEditionCVAE m;
  const Currency seuil = EurDecl(SeuilDeclarationsCVAE);
  if (ColonneDepot >= 0 && ColonneDepot < 3) {
    // The threshold is inclusive: a reference turnover of exactly 152,500 enables both items,
    // 152,499 neither.
    m.Declaration1329DEF = m.Declaration1330 = Calcul.Colonnes[ColonneDepot].CARef >= seuil;
  } else {
    // Declaration1329DEF keeps its default of false here, since a balance statement needs a filing
    // column.
    m.Declaration1330 = Calcul.Colonnes[Colonne1Active ? 0 : 1].CARef >= seuil;
  }
  return m;
}

TImprimeECVAE ImprimeECVAE(const std::string& Plan, char Imposition, const std::string& Regime, bool Interaction) {
  // A "NOT" chart with imposition 'S' is laid out like "ASS", by regime; with another imposition
  // it has its own form whatever the regime. The two cases must stay exclusive, hence the
  // !notaireS test further down.
  const bool notaireS = Plan == "NOT" && Imposition == 'S';
  if ((Plan == "BIC" || Plan == "ASS" || notaireS) && Regime == "RS") return {"2033E-1.vre", false};
  // "SCM" is accepted for regime "RN" but not for "RS", so an "SCM" dossier under "RS" falls
  // through to the empty result. The same happens to "BIC", "ASS" and the 'S' notary under a
  // regime other than these two.
  if ((Plan == "BIC" || Plan == "SCM" || Plan == "ASS" || notaireS) && Regime == "RN") return {"2059E-1.vre", false};
  if (Plan == "BNC") return {"2035E-1.vre", false};
  if (Plan == "BNA") return {"A2035E-1.vre", Interaction};
  if (Plan == "NOT" && !notaireS) return {"N2035E-1.vre", Interaction};
  if (Plan == "SCI") return {"2072E-1.vre", false};
  return {};
}

// Adding 4 before the integer division rounds up: 5 establishments give 9 / 5 = 1 page, 6 give 10
// / 5 = 2, and 0 gives 0.
int PagesMinimum1330CVAE(int NbEtablissements) { return (NbEtablissements + 4) / 5; }

int NombrePages1330CVAE(const std::string& Reponse, int Minimum, std::string& Message) {
  // Cleared first so that the caller can tell an accepted count from a corrected one: both are
  // returned as a count, but the corrected one comes with a message.
  Message.clear();
  // The upper bound is tested on the length of the text, before it is parsed: "100" is refused,
  // and so is "007". What passes has at most two characters, so the count cannot exceed 99.
  if (Reponse.size() >= 3) {
    Message = "Le nombre de page doit-être compris entre 1 et 99 !";
    return -1;
  }
  int32_t n = 0;
  if (!TryStrToInt(Reponse, n)) {
    Message = "Le nombre de page est incorrect !";
    return -1;
  }
  // Zero or a negative number such as "-5" also ends here when the minimum is at least 1. The
  // minimum is returned rather than -1, so the caller can go on with a usable count.
  if (n < Minimum) {
    Message = Format("Le nombre de page minimum doit être de : %d !", Minimum);
    return Minimum;
  }
  return n;
}

std::string Prefixe1330CVAE(int Page) { return Format("CVAE°%.3d", Page); }

std::string Cle1330CVAE(const std::string& CodeChamp, int Page) {
  // The replacement text has the same "°" and three digits as Prefixe1330CVAE. The two formats
  // must change together, or the keys of a page no longer match the values stored for it.
  return TMagasinFormulaireCET::CleDeChamp(CodeChamp, true, Format("°%.3d", Page));
}

// The place of an establishment depends on its rank in code order and not on a stored number, so
// inserting one with a lower code shifts all that follow it.
int AjouterEtablissements1330CVAE(TGenererEcritureAssistant& Gen) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasFormulairesCET, "SELECT CET_CODE_ETAB, CET_NIC, CET_POSTAL, CET_BUREAU FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  int k = 0;
  for (q->First(); !q->Eof(); q->Next(), ++k) {
    // k counts from 0 while pages and places count from 1: the eighth establishment has k = 7, so
    // page 7 / 5 + 1 = 2 and place 7 % 5 + 1 = 3, which gives "CVAE°002_NIC3".
    const std::string prefixe = Prefixe1330CVAE(k / 5 + 1);
    const std::string j = std::to_string(k % 5 + 1);
    const std::string postal = q->FieldByName("CET_POSTAL").AsString();
    // The department is the first two characters of the postal code. An empty postal code gives an
    // empty text, as substr(0, 2) accepts an empty string.
    const std::pair<std::string, std::string> valeurs[] = {{"_NIC", q->FieldByName("CET_NIC").AsString()},
                                                           {"_DPT", postal.substr(0, 2)},
                                                           {"_COM", q->FieldByName("CET_BUREAU").AsString()}};
    for (const auto& [suffixe, texte] : valeurs)
      Gen._AjouterExtraComptable(prefixe + suffixe + j, 0, 0, Currency(), texte, false, true);
  }
  return k;
}

// Works in two steps: make sure the row exists, then run one UPDATE that serves both a new row and
// an old one. A text write leaves EC_V0 alone unless ViderValeurs is set, and an amount write
// never touches EC_LIB.
void EcrireExtraComptableCVAE(const std::string& Code, int32_t Mois, bool EstTexte, const std::string& Texte, Currency Valeur,
                              bool ViderValeurs) {
  // The largest raw currency value is a marker for "no amount": it is stored as NULL, which stays
  // distinct from an amount of 0. It has no meaning for a text.
  const bool vide = !EstTexte && Valeur == Currency::DepuisBrut(std::numeric_limits<int64_t>::max());
  bool existe = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM EXTRA_COMPTABLE WHERE EC_CODE = :CODE AND EC_MOIS = :MOIS", false);
    q->ParamByName("CODE").SetAsString(Code);
    q->ParamByName("MOIS").SetAsInteger(Mois);
    q->Open();
    q->First();
    existe = q->FieldByName("NB").AsInteger() > 0;
  }
  if (!existe) {
    std::unique_ptr<TKELQuery> a = KELBdd::CreerRequete(
        "DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_REPRISE) VALUES (:CODE, :MOIS, FALSE)", false);
    a->ParamByName("CODE").SetAsString(Code);
    a->ParamByName("MOIS").SetAsInteger(Mois);
    a->ExecSQL();
  }
  std::string vider;
  // With an amount the loop starts at 1, because EC_V0 is set by the same UPDATE and SQL does not
  // accept a column assigned twice. With a text EC_V0 is emptied too, so the loop starts at 0.
  if (ViderValeurs)
    for (int i = EstTexte ? 0 : 1; i <= 10; ++i) vider += "EC_V" + std::to_string(i) + " = NULL, ";
  std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "UPDATE EXTRA_COMPTABLE SET " + vider + (EstTexte ? "EC_LIB = :VAL" : "EC_V0 = :VAL") +
          " WHERE EC_CODE = :CODE AND EC_MOIS = :MOIS",
      false);
  if (EstTexte) u->ParamByName("VAL").SetAsString(Texte);
  else if (vide) u->ParamByName("VAL").SetValue(Variant::Null());
  else u->ParamByName("VAL").SetAsCurrency(Valeur);
  u->ParamByName("CODE").SetAsString(Code);
  u->ParamByName("MOIS").SetAsInteger(Mois);
  u->ExecSQL();
  // The row was written by separate queries, so the data module's own EXTRA_COMPTABLE table is
  // refreshed to show it.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
}

bool EnregistrerChampModifieCVAE(const std::string& TableTemp, const std::string& Cle, int32_t Mois, bool EstTexte,
                                 const std::string& Texte, Currency Valeur) {
  std::string code;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(), "SELECT EXTRA_COMPTABLE FROM " + TableTemp + " WHERE REG_CODE = :CLE", false);
    q->ParamByName("CLE").SetAsString(Cle);
    q->Open();
    q->First();
    // No row means the key was never computed, which is an error; a row with a blank code is a
    // normal case and only gives false, with nothing written.
    if (q->Eof()) throw EGestion(Format("Regroupement \"%s\" non calculé !", Cle.c_str()));
    code = Trim(q->FieldByName("EXTRA_COMPTABLE").AsString());
  }
  if (code.empty()) return false;
  EcrireExtraComptableCVAE(code, Mois, EstTexte, Texte, Valeur, true);
  return true;
}

bool EnregistrerLigne1330CVAE(const std::string& Cle) {
  std::string code, texte;
  Currency n;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(), "SELECT EXTRA_COMPTABLE, TEXTE, N FROM TMP_CVAE_1330 WHERE REG_CODE = :CLE", false);
    q->ParamByName("CLE").SetAsString(Cle);
    q->Open();
    q->First();
    if (q->Eof()) throw EGestion(Format("Regroupement \"%s\" non calculé !", Cle.c_str()));
    code = Trim(q->FieldByName("EXTRA_COMPTABLE").AsString());
    texte = q->FieldByName("TEXTE").AsString();
    // A NULL N becomes 0, so EC_V0 receives 0 and not NULL.
    n = q->FieldByName("N").IsNull() ? Currency() : q->FieldByName("N").AsCurrency();
  }
  if (code.empty()) return false;
  // The text must be written before the amount: its call empties EC_V0 to EC_V10, so in the
  // reverse order it would erase the amount just stored. The second call leaves EC_LIB as it is
  // and empties EC_V1 to EC_V10 again.
  EcrireExtraComptableCVAE(code, 0, true, texte, Currency(), true);
  EcrireExtraComptableCVAE(code, 0, false, std::string(), n, true);
  return true;
}

// Each path is the common report directory, then the layout year, then the file, for example
// ".../2024/1329DEF1.VRE". The pages must exist for that year, since Ecrire1329DEF creates its
// keys from them.
std::vector<std::string> Pages1329DEF(int32_t MillesimeLiasse) {
  std::vector<std::string> pages;
  for (const char* p : {"1329DEF1.VRE", "1329DEF2.VRE", "1329DEF3.VRE"})
    pages.push_back(ParametrageCommun().RepEtat + "/" + std::to_string(MillesimeLiasse) + "/" + p);
  return pages;
}

TAcomptesVersesCVAE CumulerAcomptes1329AC(const std::string& AnneeDepot) {
  TAcomptesVersesCVAE t;
  const TMagasinFormulaireCET m(TableAcomptesCVAE);
  // The keys of the 1329-AC store begin with the due date of the instalment, such as
  // "15/06/2024_ACPTE_VERSER", so AnneeDepot must be the year on four digits as used there.
  for (const std::string& d : {"15/06/" + AnneeDepot, "15/09/" + AnneeDepot}) {
    if (!m.Existe(d + "_ACPTE_VERSER")) continue;
    const Currency verse = m.LireValeur(d + "_ACPTE_VERSER");
    // An instalment under the exemption threshold was not due, so the whole date is skipped, its
    // fees and additional tax included.
    if (verse < EurDecl(SeuilDispenseAcompteCVAE)) continue;
    t.Acomptes += verse;
    if (m.Existe(d + "_FRAIS")) t.Frais += RDecl(m.LireValeur(d + "_FRAIS"));
    const Currency total = ValeurAC(m, d + "_TOTAL"), a = RDecl(verse), fr = RDecl(ValeurAC(m, d + "_FRAIS"));
    if (m.Existe(d + "_O")) t.ContribComplementaire = RDecl(m.LireValeur(d + "_O"));
    // The additional tax is found as a remainder, and only when the instalment's flag is 1. With a
    // total of 1,112, an instalment of 1,000, fees of 11 and no complementary contribution, it is
    // 1,112 - 1,000 - 11 - 0 = 101.
    if (m.Existe(d + "_GEST_TXADD") && m.LireValeur(d + "_GEST_TXADD") == EurDecl(1))
      t.TaxeAdd += total - a - fr - t.ContribComplementaire;
  }
  return t;
}

std::string Question1329DEF(const TCalculCVAE& Calcul, int ColonneDepot) {
  // The column is checked before it is used as an index; an empty text tells the caller to go on
  // without asking. A turnover of exactly 500,000 raises no question.
  if (ColonneDepot < 0 || ColonneDepot > 2 || Calcul.Colonnes[ColonneDepot].CARef >= EurDecl(500000)) return std::string();
  return "ATTENTION, le chiffre d'affaires est inférieur à 500 000€ !\r\nEtes-vous sûr de vouloir générer l'imprimé 1329DEF de régularisation ?";
}

void Ecrire1329DEF(const TDonnees1329DEF& D, const TEntreesCVAE& Entrees, const TCalculCVAE& Calcul) {
  TMagasinFormulaireCET m(Table1329DEF);
  // The keys of the three pages are created before anything is written, so that the writes below
  // find their rows.
  for (const std::string& p : Pages1329DEF(D.MillesimeLiasse)) m.CreerCles(p);
  m.EcrireAdresseServiceImpots();
  // The liquidation date of another layout year starts the paid instalments again.
  const std::string dateStockee = m.Existe("DATE_LIQUIDATION") ? m.LireTexte("DATE_LIQUIDATION") : std::string();
  // The year is characters 6 to 9 of "dd/mm/yyyy": "03/05/2024" gives "2024". The length test must
  // stay before substr, which throws when the text is shorter than the start position. An empty or
  // short date counts as a new year.
  const bool nouvelleAnnee = Trim(dateStockee).empty() || dateStockee.size() < 10 ||
                             dateStockee.substr(6, 4) != std::to_string(D.MillesimeLiasse);
  // This overwrites the date compared just above, so the comparison has to be done first. When the
  // activity stops, the date is 60 days after the end of the exercise, else 3 May of the layout
  // year.
  m.EcrireTexte("DATE_LIQUIDATION", D.ArretActivite ? DateToStr(D.FinN + 60) : "03/05/" + std::to_string(D.MillesimeLiasse));
  m.EcrireContactsDossier();
  m.EcrireTexte("TA_EXO", GestionTaxeAdditionnelleCET() ? "" : "X");
  const TAcomptesVersesCVAE verses = CumulerAcomptes1329AC(D.AnneeDepot);
  m.EcrireTexte("DATE", DateToStr(Now()));
  // Without a filing column there is nothing to index, and the amounts already stored are left
  // alone.
  if (D.ColonneDepot < 0 || D.ColonneDepot > 2) return;
  const TColonneCVAE& c = Entrees.Colonnes[D.ColonneDepot];
  const TResultatCVAE& r = Calcul.Colonnes[D.ColonneDepot];
  const bool limite = LimitationVACET();
  m.EcrireValeur("CA", r.CARef);
  // CA_PDE is filled only when the period's own turnover differs from the reference turnover; when
  // they are equal it is 0.
  m.EcrireValeur("CA_PDE", RDecl(c.CA) == r.CARef ? Currency() : RDecl(c.CA));
  // The group turnover appears only for a dossier in a group, and from 7,630,000 after rounding.
  m.EcrireValeur("CA_GR", Entrees.DossierGroupe && RDecl(c.CAGR) >= EurDecl(7630000) ? RDecl(c.CAGR) : Currency());
  m.EcrireValeur("TAUX", r.TauxImposition);
  // A negative value added is declared as 0; the same floor is applied to the contribution amounts
  // and the additional tax below.
  m.EcrireValeur("VA", PositifDecl(c.VA));
  m.EcrireTexte("COCHE", limite ? "X" : "");
  m.EcrireValeur("COCHE_LIMIT_VA", limite ? EurDecl(1) : Currency());
  m.EcrireValeur("LIMIT_VA", limite ? Currency() : r.VARetenu);
  m.EcrireValeur("COTIS", PositifDecl(r.Cotisation));
  m.EcrireValeur("COTIS_AVT_REDUC", PositifDecl(r.CotisApAbatt));
  m.EcrireValeur("EXO_COTIS", RDecl(c.CFE));
  m.EcrireValeur("EXO", RDecl(c.EXO));
  m.EcrireValeur("RED", RDecl(c.RED));
  m.EcrireValeur("COTIS_AP_REDUC", r.CotisExoReduc);
  m.EcrireValeur("COTIS_MINI", r.CotisMini);
  m.EcrireValeur("FRAIS", r.FraisGestion);
  m.EcrireValeur("CC", r.ContribComplementaire);
  m.EcrireValeur("TAXE_ADDIT", PositifDecl(r.TaxeAdd));
  m.EcrireValeur("TA_ACP_VERS", verses.TaxeAdd);
  m.EcrireValeur("FRAIS_ACP_VERS", verses.Frais);
  m.EcrireValeur("ACPTES_VERSES", verses.Acomptes);
  m.EcrireValeur("CC_ACP_VERS", verses.ContribComplementaire);
  // Within the same layout year the paid amounts are kept, so generating the statement again does
  // not lose them.
  if (nouvelleAnnee)
    for (const char* cle : {"ACPTES_PAYES", "TA_ACP_PAY", "FRAIS_ACP_PAY"}) m.EcrireValeur(cle, Currency());
}

TPaiement1329DEF Paiement1329DEF(TDateTime FinN) {
  const TMagasinFormulaireCET m(Table1329DEF);
  TPaiement1329DEF p;
  // Read without an existence test on purpose: a payment has no sense without its balance, so the
  // missing key must raise. The date is optional and is tested.
  p.APayer = m.LireValeur("CVAE_DUE");
  p.DateGen = m.Existe("DATE_LIQUIDATION") ? m.LireTexte("DATE_LIQUIDATION") : std::string();
  p.DateFin = DateToStr(FinN);
  return p;
}

void EnregistrerSirenMereCVAE(const std::string& Siren) {
  // Both stores get the number so that the two forms agree, and a missing row is added, so this
  // does not depend on the forms having been generated.
  TMagasinFormulaireCET(TableAcomptesCVAE).EcrireTexteOuAjouter("SIREN_MERE", Siren);
  TMagasinFormulaireCET(Table1329DEF).EcrireTexteOuAjouter("SIREN_MERE", Siren);
}

}  // namespace kel
