// The detail entry behind a corporate-tax box (see SaisieDetailIS.h).
#include "yearend/corporatetax/SaisieDetailIS.h"

#include <cmath>
#include <memory>
#include <utility>

#include "booklet/FichierDetail.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/TableDetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"

namespace kel {

namespace {

const Currency Blanc = MontantNonRenseigne;
const KELValSQL& Lit() { return KELValSQLJet::Instance(); }
TKELDataBase& BaseTemp() { return DataModuleBDDCommun().DatabaseTEMP(); }
// For comparisons and additions in which a blank counts as zero; code that must tell a blank from
// an entered 0 tests Blanc itself.
Currency SansBlanc(Currency M) { return M == Blanc ? Currency() : M; }
// A blank is stored as NULL, so that an amount left empty stays distinct from an entered 0 when
// Lignes reads it back.
std::string Sql(Currency M) { return M == Blanc ? "NULL" : Lit().Monnaie(M); }

// The sub-boxes of box "XG" written by a label prefix, and the prefix each gets in the detail file.
const std::pair<const char*, const char*> kPrefixesXG[] = {{"AMO-", "X9"},    {"AMO39A-", "YA"}, {"AMO39B-", "YB"},
                                                           {"AMO39C-", "YC"}, {"AMO39D-", "YD"}, {"AMSICO-", "YH"},
                                                           {"AMO39F-", "YI"}, {"AMO39G-", "YL"}};
const char* const kCodesWQ[] = {"SU", "SX", "SW", "M8"};
const char* const kCodesXG[] = {"ZI", "X9", "YA", "YB", "YC", "YD", "YH", "YI", "YL"};

// The sum of the stored lines of a sub-box, blank when none.
Currency TotalSousCase(const std::string& Ref, const std::string& Etat, const std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT IS_MT_SAIS FROM IMPOT_SOCIETE WHERE IS_REF = :REF AND IS_ETAT = :ETAT AND IS_CODE_EC = :CODE",
      false);
  q->ParamByName("REF").SetAsString(Ref);
  q->ParamByName("ETAT").SetAsString(Etat);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  // Blank rather than 0 when the sub-box has no line, unlike TotalLignesImpotSociete;
  // EcrireValeursCase passes that blank on.
  if (q->Eof()) return Blanc;
  Currency t;
  for (; !q->Eof(); q->Next()) t += q->FieldByName("IS_MT_SAIS").AsCurrency();
  return t;
}

}  // namespace

std::string TSaisieDetailIS::NormaliserCodeEC(const std::string& Ref, const std::string& Code) {
  // Case and outer spaces are forgiven, but the code must belong to the box: " zi " gives "ZI" for
  // "XG", while "SU" gives an empty text there. The other boxes have no codes and always get the
  // empty text.
  const std::string c = UpperCase(Trim(Code));
  if (Ref == "WQ") {
    for (const char* k : kCodesWQ)
      if (c == k) return c;
  } else if (Ref == "XG") {
    for (const char* k : kCodesXG)
      if (c == k) return c;
  }
  return std::string();
}

// Anything but 1 or 5 becomes 0, including the -1 by which Lignes reports a line without rate.
int32_t TSaisieDetailIS::NormaliserTaux(int32_t Taux) { return (Taux == 1 || Taux == 5) ? Taux : 0; }

// The first million counts in full and the part above it for half: a profit of 1500000 gives
// 1000000 + 250000 = 1250000. A loss or a smaller profit comes back unchanged.
Currency TSaisieDetailIS::BeneficeImputable(Currency Benefice) {
  const Currency plafond = Currency::DepuisEntier(1000000);
  if (Benefice <= plafond) return Benefice;
  return plafond + KELFormater::ArrondiMonnetaire((Benefice - plafond).EnDouble() / 2);
}

void TSaisieDetailIS::Ouvrir() {
  // The engine must be set before the call; the test stands ahead of the first write, so a failure
  // here changes nothing.
  if (GenES == nullptr) throw EGestion("Moteur de calcul des regroupements non renseigné !");
  // The amount of the leased-rent panel from the cell its close writes (column 0 of the revision month): after
  // the exercise end, reading the N+1 column would show 0 and the close would write that 0 over the amount.
  if (PanelLoyers()) MontantRB = LireValeurExtraComptableIS("BIC_2058A_RB", false);
  // Lines of "XA" stored with rate -1, which is how Enregistrer saves a line whose rate was empty,
  // take the dossier's rate now, ahead of the loading of the stored lines. A dossier without row,
  // without value or with another rate than 1 or 5 gives 0.
  if (Ref == "XA") {
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CALC_TAUX_XA FROM CALCUL_IMPOT");
    const double t = c->Eof() || c->FieldByName("CALC_TAUX_XA").IsNull() ? 0 : c->FieldByName("CALC_TAUX_XA").AsFloat();
    const int32_t defaut = t == 5 ? 5 : (t == 1 ? 1 : 0);
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE IMPOT_SOCIETE SET IS_TX_XA = %d WHERE IS_REF = 'XA' AND IS_TX_XA = -1", defaut));
  }
  // These four boxes draw on fixed lists of groupings, the others on the single grouping RegCode.
  const bool parListe = Ref == "316" || Ref == "318" || Ref == "WE" || Ref == "WF";
  if (!parListe) {
    GenererTableRegroupement(NomTable, RegCode, *GenES);
    if (Ref == "WB") KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE * FROM %s WHERE DETAIL = TRUE", NomTable));
    if (Ref == "WQ")
      KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE %s SET [N] = [N-1] WHERE (COMPTE LIKE \"476*\")", NomTable));
    if (Ref == "XG") {
      // Set before the prefix loop, which may replace it: a 6990 account whose label begins with
      // one of the prefixes ends with the code of that prefix.
      KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE %s SET IS_CODE_EC = 'ZI' WHERE (COMPTE LIKE \"6990*\")", NomTable));
      KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE %s SET [N] = [N-1] WHERE (COMPTE LIKE \"477*\")", NomTable));
      // The hyphen in each prefix keeps the families apart: "AMO39A-Robot" gets "YA" and not "X9",
      // since "AMO-*" wants the hyphen right after "AMO".
      for (const auto& [prefixe, code] : kPrefixesXG) {
        KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE %s SET IS_CODE_EC = %s WHERE (INTITULE LIKE %s)", NomTable,
                                               Lit().Texte(code), Lit().Texte(std::string(prefixe) + "*")));
        // The lines already stored get the same codes as the working table, because TotalSousCase
        // later finds them by IS_CODE_EC.
        KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE IMPOT_SOCIETE SET IS_CODE_EC = %s WHERE IS_REF = 'XG' AND "
                                                    "(IS_LIB LIKE %s)",
                                                    Lit().Texte(code), Lit().Texte(std::string(prefixe) + "*")));
      }
    }
    DataModuleBDDCommun().RafraichirDBTemp();
  } else {
    std::vector<std::string> codes;
    if (Ref == "316") codes = {"BIC_2058A_WB", "BIC_2058A_WD"};
    // Box "318" combines the lists of both others: the three "WE" groupings here, then the "WF"
    // one added below.
    if (Ref == "WE" || Ref == "318") codes = {"BIC_2058A_WE_CB", "BIC_2058A_WE_ICC", "BIC_2058A_WE_IMMO"};
    if (Ref == "318" || Ref == "WF") codes.push_back("BIC_2058A_WF_CB");
    GenererTableRegroupements(NomTable, codes, *GenES);
    if (Ref == "316") {
      // Done before AjouterLignesRegroupements, so the rows which that call adds are not touched
      // by this deletion.
      KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE * FROM %s WHERE DETAIL = TRUE", NomTable));
      DataModuleBDDCommun().RafraichirDBTemp();
    }
    AjouterLignesRegroupements(NomTable, codes, Ref);
  }
  // Comes last, once the working table exists and the codes and rates of the stored lines have
  // been set above.
  ChargerLignesImpotSociete(Ref, Etat, NomTable);
  // PartsXA and Enregistrer rely on this flag, so Ouvrir has to run before them, with AffPanelXA
  // already set. It needs an exercise starting in 2016 or later and a dossier that is parent or
  // subsidiary of a tax group.
  FGroupe2058ABis = Ref == "XA" && AffPanelXA && KELDateHeure::Annee(DebutExercice()) >= 2016 && (EstMereIntegree() || EstFilialeIntegree());
}

// Reads the working table afresh at each call, so the callers see what AjouterLigne, EcrireLigne
// and SupprimerLigne have just done.
std::vector<TLigneDetailIS> TSaisieDetailIS::Lignes() const {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseTemp(), Format("SELECT VRE_NUM, COMPTE, INTITULE, LIBELLE_IS, N, MT_SAISIE, IS_CODE_EC, IS_TX_XA FROM %s ORDER BY VRE_NUM",
                          NomTable));
  std::vector<TLigneDetailIS> l;
  for (; !q->Eof(); q->Next()) {
    // A NULL column becomes the blank amount and never 0; Enregistrer depends on this to leave out
    // the lines without entry.
    const auto m = [&q](const char* C) { return q->FieldByName(C).IsNull() ? Blanc : q->FieldByName(C).AsCurrency(); };
    // The values fill the structure by position, so their order must follow that of its fields. A
    // rate of -1 means that the column is NULL.
    l.push_back({q->FieldByName("VRE_NUM").AsInteger(), q->FieldByName("COMPTE").AsString(),
                 LibelleDetail(q->FieldByName("INTITULE"), q->FieldByName("LIBELLE_IS")), m("N"), m("MT_SAISIE"), q->FieldByName("IS_CODE_EC").AsString(),
                 q->FieldByName("IS_TX_XA").IsNull() ? -1 : q->FieldByName("IS_TX_XA").AsInteger()});
  }
  return l;
}

int32_t TSaisieDetailIS::AjouterLigne(const std::string& Intitule) {
  // After a last number of 5000 the new line gets 6000 and so comes after it in Lignes, which
  // sorts on VRE_NUM. Its amount stays NULL until EcrireLigne sets one.
  const int32_t n = DernierNumeroDetail(NomTable) + 1000;
  KELBdd::ExecuterSQL(BaseTemp(), Format("INSERT INTO %s (VRE_NUM, DETAIL, INTITULE, LIBELLE_IS, IS_REF) VALUES (%d, FALSE, %s, %s, %s)",
                                         NomTable, n, Lit().Texte(Intitule), Lit().Texte(Intitule), Lit().Texte(Ref)));
  DataModuleBDDCommun().RafraichirDBTemp();
  return n;
}

void TSaisieDetailIS::EcrireLigne(const TLigneDetailIS& Ligne) {
  // The code and the rate are normalised on the way in, so the table holds only values that fit
  // the box; an unknown code becomes NULL instead of raising an error.
  const std::string code = NormaliserCodeEC(Ref, Ligne.CodeEC);
  const std::string taux = Ref == "XA" ? std::to_string(NormaliserTaux(Ligne.TauxXA)) : std::string("NULL");
  // The label goes to both text columns, as in AjouterLigne. The account and the calculated amount
  // N are left alone.
  KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE %s SET INTITULE = %s, LIBELLE_IS = %s, MT_SAISIE = %s, IS_CODE_EC = %s, IS_TX_XA = %s "
                                         "WHERE VRE_NUM = %d",
                                         NomTable, Lit().Texte(Ligne.Intitule), Lit().Texte(Ligne.Intitule), Sql(Ligne.MtSaisie),
                                         code.empty() ? "NULL" : Lit().Texte(code), taux, Ligne.VreNum));
  DataModuleBDDCommun().RafraichirDBTemp();
}

bool TSaisieDetailIS::SupprimerLigne(int32_t VreNum) { return SupprimerLigneDetailSaisie(NomTable, VreNum); }

Currency TSaisieDetailIS::TotalCalcule() const { return TotalCalculeDetail(NomTable); }
Currency TSaisieDetailIS::TotalSaisi() const { return TotalSaisiDetail(NomTable); }

TPartsXA TSaisieDetailIS::PartsXA() const {
  TPartsXA p;
  const Currency total = TotalSaisi();
  // With nothing entered the parts are returned as the structure initialises them, and the shares
  // are not worked out.
  if (total == Blanc) return p;
  Currency s1, s5;
  // Example: 1000 at rate 1, 2000 at rate 5 and 300 at rate 0, with an entered total of 3300, give
  // shares of 10 and 100 and a net amount of 3190; for a group, MontantZ7 is 4 % of the 1000, so
  // 40.
  for (const TLigneDetailIS& l : Lignes()) {
    if (l.MtSaisie == Blanc) continue;
    if (l.TauxXA == 1) s1 += l.MtSaisie;
    if (l.TauxXA == 5) s5 += l.MtSaisie;
  }
  // Each share is rounded once, on the sum of its lines, whereas TotalLigneImpotSociete rounds
  // line by line.
  p.Taux1 = KELFormater::ArrondiMonnetaire(s1.EnDouble() / 100);
  p.Taux5 = KELFormater::ArrondiMonnetaire(s5.EnDouble() * 5 / 100);
  p.MontantXA = total - p.Taux1 - p.Taux5;
  if (FGroupe2058ABis) p.MontantZ7 = KELFormater::ArrondiMonnetaire(s1.EnDouble() * 4 / 100);
  return p;
}

Currency TSaisieDetailIS::Resultat() const {
  if (Ref == "XA") {
    // The net amount is used only when it is neither blank nor zero; otherwise the entered total
    // is the result, as for the other boxes.
    const Currency xa = PartsXA().MontantXA;
    if (xa != Blanc && xa != Currency()) return xa;
  }
  return TotalSaisi();
}

// An empty text means that there is nothing to ask. Only the first excess found is reported, the
// remaining deficits being tested before the profit.
std::string TSaisieDetailIS::QuestionDeficits() const {
  if (!AffBtnRecupDef) return std::string();
  const Currency t = SansBlanc(TotalSaisi());
  const Currency restants = SansBlanc(LireValeurExtraComptable("SK4", 0, -1));
  if (t > restants)
    return "Les déficits à imputer ne peuvent être supérieurs aux déficits restants à reporter ! \r\nEtes-vous sûr de "
           "vouloir continuer ?";
  // Example: with a profit of 1200000 the limit is 1100000, so an entry of 1150000 raises this
  // question even when 2000000 of deficits remain.
  if (t > BeneficeImputable(BeneficeN))
    return "Les déficits à imputer ne peuvent être supérieurs au bénéfice imputable.\r\nEtes-vous sûr de vouloir continuer ?";
  return std::string();
}

// The label alone identifies this line, so the text must stay identical here and in the deletion
// and the insertion of RecupererDeficits.
bool TSaisieDetailIS::LigneDeficitsPresente() const {
  return KELBdd::CompterNbEnregRequete(BaseTemp(), Format("SELECT VRE_NUM FROM %s WHERE INTITULE = %s", NomTable,
                                                          Lit().Texte("Déficits antérieurs imputés"))) > 0;
}

void TSaisieDetailIS::RecupererDeficits() {
  // The line of an earlier call goes first, so that calling again replaces it instead of adding a
  // second one.
  KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE * FROM %s WHERE INTITULE = %s", NomTable, Lit().Texte("Déficits antérieurs imputés")));
  TGenerationES g;
  g.FNomTable = "TMP_IS_DEFICIT";
  // Only the first period is filled, with the current exercise; the others keep their zero
  // initialisation.
  TPeriodes p{};
  p[0] = {DebutExercice(), FinExercice()};
  g.SetPeriodes(p);
  g.FListeRegroup = {"BIC_2058B_K4"};
  g.Executer();
  DataModuleBDDCommun().RafraichirDBTemp();
  // The engine writes its result into TMP_IS_DEFICIT, so this can be read only after Executer.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseTemp(), "SELECT N FROM TMP_IS_DEFICIT WHERE REG_CODE = 'BIC_2058B_K4'");
  if (q->Eof()) throw EGestion("Regroupement \"BIC_2058B_K4\" non trouvé !");
  // A null result becomes 0, so the line is still stored by Enregistrer, which leaves out blanks
  // but not zeros.
  const Currency n = q->FieldByName("N").IsNull() ? Currency() : q->FieldByName("N").AsCurrency();
  // The query is released before the next writes to the same base.
  q.reset();
  const int32_t num = AjouterLigne("Déficits antérieurs imputés");
  KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE %s SET MT_SAISIE = %s WHERE VRE_NUM = %d", NomTable, Sql(n), num));
  DataModuleBDDCommun().RafraichirDBTemp();
}

void TSaisieDetailIS::Enregistrer() {
  if (Ref == "XA") {
    const TPartsXA p = PartsXA();
    // The box receives both shares together: with 10 at rate 1 and 100 at rate 5 it gets 110.
    EcrireValeurExtraComptable("BIC_2058A_AE", false, p.Taux1 + p.Taux5);
    if (FGroupe2058ABis) EcrireValeurExtraComptable("C58AB20", false, p.MontantZ7);
  }
  // Writes back the amount that Ouvrir loaded into MontantRB, or what has replaced it since.
  if (PanelLoyers()) EcrireValeurExtraComptable("BIC_2058A_RB", false, MontantRB);

  // The lines: the box's rows replaced wholesale by the lines with an entered amount.
  std::unique_ptr<TKELQuery> d =
      KELBdd::CreerRequete("DB_D_REVISION", "DELETE FROM IMPOT_SOCIETE WHERE IS_REF = :REF AND IS_ETAT = :ETAT", false);
  d->ParamByName("REF").SetAsString(Ref);
  d->ParamByName("ETAT").SetAsString(Etat);
  d->ExecSQL();
  // Rows with nothing in any column are removed before the lines are read; an amount of 0 without
  // account or label counts as nothing, so such a row is not stored.
  KELBdd::ExecuterSQL(BaseTemp(), Format("DELETE * FROM %s WHERE (COMPTE IS NULL OR COMPTE = '') AND (INTITULE IS NULL OR "
                                         "INTITULE = '') AND (LIBELLE_IS IS NULL OR LIBELLE_IS = '') AND (N IS NULL OR N = 0) AND (MT_SAISIE IS NULL OR "
                                         "MT_SAISIE = 0)",
                                         NomTable));
  DataModuleBDDCommun().RafraichirDBTemp();
  for (const TLigneDetailIS& l : Lignes()) {
    // Only a blank is left out: an entered 0 on a line that has an account or a label is stored.
    if (l.MtSaisie == Blanc) continue;
    AjouterLigneImpotSociete(Ref, Etat, l.Compte, Ref == "XA" ? l.TauxXA : -1,
                             (Ref == "WQ" || Ref == "XG") ? l.CodeEC : std::string(), l.MtSaisie, l.Intitule);
  }
  // Must follow the insertions: the sub-box totals are read from IMPOT_SOCIETE, and an earlier
  // call would take them from the state before this save.
  EcrireValeursCase();
  if (Ref == "WQ" || Ref == "XG") EcrireFichierDetail();
}

void TSaisieDetailIS::EcrireValeursCase() {
  Currency v = Blanc;
  if (Ref == "XA") {
    const Currency xa = PartsXA().MontantXA;
    if (xa != Blanc && xa != Currency()) v = xa;
  }
  if (v == Blanc) {
    const Currency saisi = TotalSaisi();
    // An entered total equal to the calculated one is written as blank: with 500 calculated, an
    // entry of 500 gives blank and one of 600 gives 600. A net "XA" amount other than zero has
    // already been chosen above and skips this comparison.
    v = (saisi == Blanc || saisi == TotalCalcule()) ? Blanc : saisi;
  }
  EcrireValeurExtraComptable(RegCode, false, v);
  if (PlanReferenceDossier() == "AGR") {
    const std::string stat = CodeStatRegroupement(RegCode);
    // The statistics code of the grouping picks the key; any other code gives a null pointer, and
    // nothing more is written for this plan.
    const char* agr = stat == "SRS316" ? "AGR_RS_FM" : stat == "SWE" ? "AGR_RS_FN" : stat == "SRS324" ? "AGR_RS_FO" : nullptr;
    if (agr != nullptr) {
      const TDateTime r = DateRevision();
      int32_t mois = 0;
      // The month stays 0 without revision date or when that date is the end of the exercise; a
      // revision on 30 June inside the exercise gives 6. Both dates lose their time of day so that
      // the same day compares equal.
      if (r != 0 && std::floor(r) != std::floor(FinExercice())) {
        int a = 0, j = 0;
        DecodeDate(r, a, mois, j);
      }
      EcrireValeurExtraComptableMois(agr, 0, v == Blanc, mois, v);
    }
  }
  std::vector<std::pair<std::string, std::string>> sousCases;  // (grouping, sub-box)
  if (Ref == "WQ")
    sousCases = {{"BIC_2058A_SU", "SU"}, {"BIC_2058A_SW", "SW"}, {"BIC_2058A_M8", "M8"}, {"BIC_2058A_SX", "SX"}};
  if (Ref == "XG")
    sousCases = {{"BIC_2058A_ZI", "ZI"}, {"SURAMORT", "X9"},     {"BIC_2058A_YA", "YA"}, {"BIC_2058A_YB", "YB"},
                 {"BIC_2058A_YC", "YC"}, {"BIC_2058A_YD", "YD"}, {"BIC_2058A_YH", "YH"}, {"BIC_2058A_YI", "YI"},
                 {"BIC_2058A_YL", "YL"}};
  // Every sub-box of the list is written, even one that has no line left, which gets the blank
  // amount.
  for (const auto& [code, sousCase] : sousCases) EcrireValeurExtraComptable(code, false, TotalSousCase(Ref, Etat, sousCase));
}

void TSaisieDetailIS::EcrireFichierDetail() {
  std::string repertoire = RepDossierCompta();
  if (!repertoire.empty() && repertoire.back() != '/') repertoire += '/';
  // The middle part of the name depends on the box: with year "2026", "WQ" gives
  // "2058A_DET1-1_2026.det" and "XG" gives "2058A_DET2-1_2026.det".
  const std::string chemin = KELFichier::TrouverSansCasse(repertoire + (Ref == "WQ" ? "2058A_DET1-1_" : "2058A_DET2-1_") +
                                                          MillesimeCerfaIS() + ".det");
  TFichierDetail f;
  if (KELFichier::Existe(chemin)) f.Encodage = LireFichierDetail(chemin).Encodage;
  f.Lignes.push_back(Format("Merci d'utiliser le bouton %s, en interaction du cerfa 2058A#(Libellé) LIBELLE TEXT(120);"
                            "(Montant) MONTANT DOUBLE;",
                            Ref));
  for (const TLigneDetailIS& l : Lignes()) {
    // An account line without entry and with a calculated amount of zero or blank is left out. A
    // line without account is written in any case, with 0 when it has no amount.
    if (!l.Compte.empty() && l.MtSaisie == Blanc && SansBlanc(l.N) == Currency()) continue;
    std::string libelle = l.Intitule;
    if (l.CodeEC == "ZI") {
      libelle = "RAD-" + libelle;
    } else {
      // The table is read from code back to prefix: "Robot" with code "YA" becomes "AMO39A-Robot",
      // and a label that already begins so is unchanged. Each code appears once in the table, so
      // at most one prefix is added.
      for (const auto& [prefixe, code] : kPrefixesXG)
        if (l.CodeEC == code && libelle.rfind(prefixe, 0) != 0) libelle = prefixe + libelle;
    }
    // The entered amount wins even when it is 0; the calculated one serves only when the entry is
    // blank.
    f.Lignes.push_back(libelle + ";" + CurrToStr(l.MtSaisie != Blanc ? l.MtSaisie : SansBlanc(l.N)));
  }
  // The namespace is needed, because the member function of the same name hides the free one
  // inside this class.
  kel::EcrireFichierDetail(chemin, f);
}

}  // namespace kel
