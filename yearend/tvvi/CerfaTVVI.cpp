// The cells of the form 2746 (see CerfaTVVI.h).
#include "yearend/tvvi/CerfaTVVI.h"

#include <memory>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/tvvi/TVVI.h"

namespace kel {

namespace {

// Fills the TVVI_CERFA table, one row per cell code, from the accounting base and the dossier's
// row, and turns layout keys into those codes. GenererDeclarationTVVI drives a generation: it
// clears the year if it was generated before, then writes the identification, the three sections
// and their page counts. A section collects its rows as lines of cells, which EcrireSection pages
// and passes to EcrireCelluleTVVI to be updated or inserted. CodeLigneTVVI and CleRubriqueTVVI
// must agree on the shape of a line code, or a layout key would point to no stored cell.
const KELValSQL& SqlJet() { return KELValSQLJet::Instance(); }
std::unique_ptr<TKELQuery> LireCompta(const std::string& Sql) { return KELBdd::CreerRequete("DB_D_COMPTA", Sql); }
// A null field and a blank one both come back as "", so callers have a single empty case to test.
std::string TexteChamp(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? std::string() : Trim(Q.FieldByName(Champ).AsString()); }
int Entier(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? 0 : Q.FieldByName(Champ).AsInteger(); }
Currency Montant(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}
// Null counts as false: a building, partner or entity whose "_INC" field was left null stays in
// the declaration.
bool Booleen(TKELQuery& Q, const char* Champ) { return !Q.FieldByName(Champ).IsNull() && Q.FieldByName(Champ).AsBoolean(); }
// Number 0 means no number: 12 with "rue Haute" gives "12 rue Haute", 0 gives "rue Haute" without
// a leading "0 ".
std::string Voie(int Numero, const std::string& Nature) { return Numero == 0 ? Nature : Format("%d ", Numero) + Nature; }
// An empty code stays empty here, while the dossier's own country falls back to "FR" in
// RemplirIdentificationTVVI.
std::string Pays(const std::string& Code) { return Code.empty() ? std::string() : LibellePaysEDI(Code); }
// Code travels as a query parameter, set before Open, but Table is joined into the SQL text, so it
// must be a fixed table name as in the two callers below. A code without a row gives "".
std::string Libelle(const char* Table, const std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", std::string("SELECT EDI_LIB FROM ") + Table + " WHERE EDI_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  q->First();
  return q->Eof() ? std::string() : TexteChamp(*q, "EDI_LIB");
}

// One cell of a line: a text or an amount.
struct TCelluleLigne {
  // Suffixe carries its leading "_". The section writers fill either Texte or Valeur and leave the
  // other at its default, which EcrireCelluleTVVI stores as well.
  std::string Suffixe, Texte;
  Currency Valeur;
};

// The shared paging: the lines of the rows, eleven to a page, then the rest of the last page blanked on the
// suffixes given; the page count.
int EcrireSection(int Annee, const char* Section, const std::vector<std::vector<TCelluleLigne>>& Lignes, const std::vector<std::string>& Blancs) {
  // The line number starts at 0 because it is raised before the page test; without rows it stays
  // 0, so page 1 is blanked whole and the count returned is 1.
  int page = 1, ligne = 0;
  for (const std::vector<TCelluleLigne>& l : Lignes) {
    if (++ligne > LignesParPageTVVI) {
      ++page;
      ligne = 1;
    }
    for (const TCelluleLigne& c : l) EcrireCelluleTVVI(CodeLigneTVVI(Annee, Section, page, ligne, c.Suffixe), c.Texte, c.Valeur);
  }
  for (int l = ligne + 1; l <= LignesParPageTVVI; ++l)
    for (const std::string& s : Blancs) EcrireCelluleTVVI(CodeLigneTVVI(Annee, Section, page, l, s), "", Currency());
  return page;
}
std::string CodeAnnee(int Annee, const char* Suffixe) { return Format("%d%s", Annee, Suffixe); }

}  // namespace

// Updates the row of the code or inserts it, so that a code keeps one row however often it is
// written. Both value columns are set each time: writing a text puts the amount to the one passed,
// usually zero, and writing an amount replaces the text.
void EcrireCelluleTVVI(const std::string& Code, const std::string& Texte, Currency Valeur) {
  const std::string filtre = " WHERE TVVI_CODE = " + SqlJet().Texte(Code);
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TVVI_CODE FROM TVVI_CERFA" + filtre) > 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TVVI_CERFA SET TVVI_TEXTE = " + SqlJet().Texte(Texte) + ", TVVI_VALEUR = " + KELValSQL::Monnaie(Valeur) + filtre);
  else
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVVI_CERFA (TVVI_CODE, TVVI_TEXTE, TVVI_VALEUR) VALUES (" + SqlJet().Texte(Code) + ", " +
                                             SqlJet().Texte(Texte) + ", " + KELValSQL::Monnaie(Valeur) + ")");
}

std::string CodeLigneTVVI(int Annee, const char* Section, int Page, int Ligne, const std::string& Suffixe) {
  return Format("%d%s%03d_%s%02d", Annee, Section, Page, Section, Ligne) + Suffixe;
}

// The code is put in upper case before the lookup, and Morale chooses the table: legal forms for a
// legal person, titles for an individual.
std::string LibelleTitreTVVI(const std::string& Code, bool Morale) {
  return Code.empty() ? std::string() : Libelle(Morale ? "EDI_TFJ" : "EDI_TITRE", KELChaine::ConvertirEnMajuscule(Code));
}

// "B" selects the table EDI_TI1, any other value, empty included, EDI_TI2. An empty code skips the
// query and ends on the same default label as an unknown one.
std::string LibelleNatureTVVI(const std::string& NatureB, const std::string& Code) {
  const std::string l = Code.empty() ? std::string() : Libelle(NatureB == "B" ? "EDI_TI1" : "EDI_TI2", Code);
  return l.empty() ? "Autre qualification" : l;
}

int RemplirImmeublesTVVI(int Annee) {
  std::vector<std::vector<TCelluleLigne>> lignes;
  Currency total;
  std::unique_ptr<TKELQuery> q = LireCompta("SELECT * FROM IMMEUBLE ORDER BY IMM_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    // Excluded rows are skipped before anything is added, so they take no line and do not count in
    // the total.
    if (Booleen(*q, "IMM_INC")) continue;
    const bool bati = TexteChamp(*q, "IMM_NATURE_B") == "B";
    const std::string nature = LibelleNatureTVVI(TexteChamp(*q, "IMM_NATURE_B"), TexteChamp(*q, "IMM_NATURE_TVVI"));
    // Each value is rounded before it is summed, so the total agrees with the amounts shown:
    // 100.40 and 200.40 are written as 100 and 200 and total 300, not 301.
    const Currency valeur = Currency::DepuisEntier(KELFormater::Arrondi(Montant(*q, "IMM_VAL")));
    total += valeur;
    // Built and unbuilt property have separate cells on the same line. Both groups are written for
    // each building, the one that does not apply being left empty, so a building whose nature
    // changed keeps nothing of the other group. The surface is rounded for unbuilt property and
    // kept as stored for built property.
    lignes.push_back({{"_REF", Format("%d", Entier(*q, "IMM_REF")), {}},
                      {"_CP", TexteChamp(*q, "IMM_CP"), {}},
                      {"_VOIE", Voie(Entier(*q, "IMM_NUMV"), TexteChamp(*q, "IMM_NATV")), {}},
                      {"_CPLT", TexteChamp(*q, "IMM_CPLT"), {}},
                      {"_HAMEAU", TexteChamp(*q, "IMM_LIEU_HAM"), {}},
                      {"_VILLE", TexteChamp(*q, "IMM_BUR"), {}},
                      {"_PAYS", Pays(TexteChamp(*q, "IMM_PAYS")), {}},
                      {"_BNAT", bati ? nature : "", {}},
                      {"_BPIECE", "", bati ? Currency::DepuisEntier(Entier(*q, "IMM_NPIECES")) : Currency()},
                      {"_BSURF", "", bati ? Montant(*q, "IMM_SUR") : Currency()},
                      {"_NBNAT", bati ? "" : nature, {}},
                      {"_NBSURF", "", bati ? Currency() : Currency::DepuisEntier(KELFormater::Arrondi(Montant(*q, "IMM_SUR")))},
                      {"_NBUNIT", bati ? "" : TexteChamp(*q, "IMM_UNI_SUR"), {}},
                      {"_VV", "", valeur},
                      {"_JG", Booleen(*q, "IMM_ATT") ? "X" : "", {}}});
  }
  const int pages = EcrireSection(Annee, "IM", lignes,
                                  {"_REF", "_CP", "_VOIE", "_CPLT", "_HAMEAU", "_VILLE", "_PAYS", "_BNAT", "_BPIECE", "_BSURF", "_NBNAT", "_NBSURF",
                                   "_NBUNIT", "_VV", "_JG"});
  // The total has a year code without page, "2024_IMTOT", and is written even when no building was
  // kept, then with zero.
  EcrireCelluleTVVI(CodeAnnee(Annee, "_IMTOT"), "", total);
  return pages;
}

int RemplirAssociesTVVI(int Annee) {
  std::vector<std::vector<TCelluleLigne>> lignes;
  Currency total;
  std::unique_ptr<TKELQuery> q = LireCompta("SELECT * FROM ASSOCIE ORDER BY ASS_RS");
  for (q->First(); !q->Eof(); q->Next()) {
    const Currency parts = Montant(*q, "ASS_NBPART");
    // The comparison is strict: a partner with exactly 1 is left out, one with 1.5 is kept, and a
    // null ASS_NBPART reads as zero and is left out. The total below adds up the kept partners.
    if (!(parts > Currency::DepuisEntier(1)) || Booleen(*q, "ASS_INC")) continue;
    total += parts;
    const bool morale = Booleen(*q, "ASS_MORALE");
    std::string naissance;
    // A birth date is given for individuals alone, as year, month and day without separators: 5
    // March 1970 becomes "19700305". A legal person or a null date leaves the cell empty.
    if (!morale && !q->FieldByName("ASS_DATN").IsNull()) {
      int a = 0, m = 0, j = 0;
      DecodeDate(q->FieldByName("ASS_DATN").AsDateTime(), a, m, j);
      naissance = Format("%04d%02d%02d", a, m, j);
    }
    // The SIREN is the first nine characters of the SIRET; a shorter value is taken whole. The
    // "_PRE" cell holds the first name of an individual or the name complement of a legal person.
    lignes.push_back({{"_CODE_ASSO", "", Currency::DepuisEntier(Entier(*q, "ASS_CODE"))},
                      {"_FJ", LibelleTitreTVVI(TexteChamp(*q, "ASS_TITRE"), morale), {}},
                      {"_DEN", TexteChamp(*q, "ASS_RS"), {}},
                      {"_SIR", TexteChamp(*q, "ASS_SIRET").substr(0, 9), {}},
                      {"_PRE", morale ? TexteChamp(*q, "ASS_CPLT_RS") : TexteChamp(*q, "ASS_PRENOM"), {}},
                      {"_DT", naissance, {}},
                      {"_COM", morale ? "" : TexteChamp(*q, "ASS_COMN"), {}},
                      {"_FIXE", TexteChamp(*q, "ASS_TEL"), {}},
                      {"_PORT", TexteChamp(*q, "ASS_TEL_PORT"), {}},
                      {"_VOIE", Voie(Entier(*q, "ASS_NUMV"), TexteChamp(*q, "ASS_NATV")), {}},
                      {"_CPLT", TexteChamp(*q, "ASS_CPLT"), {}},
                      {"_HAMEAU", TexteChamp(*q, "ASS_LIEU_HAM"), {}},
                      {"_CP", TexteChamp(*q, "ASS_CP"), {}},
                      {"_VILLE", TexteChamp(*q, "ASS_BUR"), {}},
                      {"_PAYS", Pays(TexteChamp(*q, "ASS_PAYS")), {}},
                      {"_PART", "", parts}});
  }
  const int pages = EcrireSection(Annee, "TR", lignes,
                                  {"_FJ", "_DEN", "_SIR", "_PRE", "_DT", "_COM", "_FIXE", "_PORT", "_VOIE", "_CPLT", "_HAMEAU", "_CP", "_VILLE", "_PAYS",
                                   "_PART"});
  EcrireCelluleTVVI(CodeAnnee(Annee, "_TRTOT"), "", total);
  return pages;
}

int RemplirEntitesTVVI(int Annee) {
  std::vector<std::vector<TCelluleLigne>> lignes;
  std::unique_ptr<TKELQuery> q = LireCompta("SELECT * FROM ENTITE ORDER BY ENT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    if (Booleen(*q, "ENT_INC")) continue;
    const int ref = Entier(*q, "ENT_REF");
    // The reference is stored as an amount, not as text as for the buildings:
    // AnneesDeclarationEntiteTVVI finds the entity by comparing TVVI_VALEUR with it.
    std::vector<TCelluleLigne> l{{"_REF", "", Currency::DepuisEntier(ref)},
                                 {"_FJ", LibelleTitreTVVI(TexteChamp(*q, "ENT_TITRE"), true), {}},
                                 {"_DEN", TexteChamp(*q, "ENT_RS"), {}},
                                 {"_DENCPLT", TexteChamp(*q, "ENT_CPLT_RS"), {}},
                                 {"_SIR", TexteChamp(*q, "ENT_SIREN"), {}},
                                 {"_VOIE", Voie(Entier(*q, "ENT_NUMV"), TexteChamp(*q, "ENT_NATV")), {}},
                                 {"_CPLT", TexteChamp(*q, "ENT_CPLT_ADRS"), {}},
                                 {"_HAMEAU", TexteChamp(*q, "ENT_LIEU_HAM"), {}},
                                 {"_CP", TexteChamp(*q, "ENT_CP"), {}},
                                 {"_VILLE", TexteChamp(*q, "ENT_VILLE"), {}},
                                 {"_PAYS", Pays(TexteChamp(*q, "ENT_PAYS")), {}}};
    std::string liste = TexteChamp(*q, "ENT_REF_IMM");
    // Ten slots, 10 to 19, match MaxImmeublesEntiteTVVI. Each turn takes one reference off the
    // list: "7;3;" puts 7 in "_REFIM10" and 3 in "_REFIM11", and the other slots get zero.
    for (int k = 10; k <= 19; ++k) {
      const std::string e = Trim(KELChaine::ExtraireEltSyntaxical(liste, ';'));
      int64_t n = 0;
      // An element that is not a number is written as 0 but keeps its slot.
      if (!e.empty() && !TryStrToInt64(e, n)) n = 0;
      l.push_back({Format("_REFIM%d", k), "", Currency::DepuisEntier(n)});
      // The entity's own reference is repeated beside each building named, and left at zero beside
      // an unused slot.
      l.push_back({Format("_REF%d", k), "", e.empty() ? Currency() : Currency::DepuisEntier(ref)});
    }
    lignes.push_back(l);
  }
  // The suffixes to blank must follow those written above, the ten numbered pairs included.
  std::vector<std::string> blancs{"_REF", "_FJ", "_DEN", "_DENCPLT", "_SIR", "_VOIE", "_CPLT", "_HAMEAU", "_CP", "_VILLE", "_PAYS"};
  for (int k = 10; k <= 19; ++k) {
    blancs.push_back(Format("_REFIM%d", k));
    blancs.push_back(Format("_REF%d", k));
  }
  const int pages = EcrireSection(Annee, "EJ", lignes, blancs);
  EcrireCelluleTVVI(CodeAnnee(Annee, "_EJ_BIENS"), "", Currency());
  return pages;
}

// Document 0 is the first page of the form, then the pages of the three sections follow in order.
// With 2, 1 and 1 pages, documents 1 and 2 are building pages 1 and 2, document 3 is partner page
// 1, document 4 entity page 1, and document 5 counts from 1 again after the sections.
int PageSectionTVVI(int Document, int PagesImmeubles, int PagesAssocies, int PagesEntites) {
  if (Document <= 0) return 0;
  if (Document <= PagesImmeubles) return Document;
  if (Document <= PagesImmeubles + PagesAssocies) return Document - PagesImmeubles;
  if (Document <= PagesImmeubles + PagesAssocies + PagesEntites) return Document - PagesImmeubles - PagesAssocies;
  return Document - PagesImmeubles - PagesAssocies - PagesEntites;
}

std::string CleRubriqueTVVI(const std::string& Cle, int Annee, int Page) {
  if (Cle.empty() || Cle[0] != '#') return Cle;
  // The two letters after "#_" name the section; the length test keeps short keys from being cut
  // out of range.
  const std::string section = Cle.size() >= 4 ? Cle.substr(2, 2) : std::string();
  // The three keys named here begin like line keys but stand for one cell per year, so they take
  // the year alone as prefix and not the page.
  const bool ligne = (section == "IM" || section == "TR" || section == "EJ") && Cle != "#_IMTOT" && Cle != "#_TRTOT" && Cle != "#_EJ_BIENS";
  const std::string prefixe = ligne ? Format("%d%s%03d", Annee, section.c_str(), Page) : Format("%d", Annee);
  return StringReplace(Cle, "#", prefixe, rfReplaceAll);
}

void RemplirIdentificationTVVI(int Annee, bool Nouvelle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  q->First();
  // Without a row for the dossier the identification cells keep what they held; the cells of a new
  // year are still emptied below.
  if (!q->Eof()) {
    const std::string pays = TexteChamp(*q, "DOS_PAYS");
    for (const auto& [suffixe, texte] : std::vector<std::pair<const char*, std::string>>{
             {"_ID_VOIE", TexteChamp(*q, "DOS_NUM_VOIE") + " " + TexteChamp(*q, "DOS_NAT_VOIE")},
             {"_ID_CPLT", TexteChamp(*q, "DOS_CPLT")},
             {"_ID_HAMEAU", TexteChamp(*q, "DOS_HAMEAU")},
             {"_ID_CP", TexteChamp(*q, "DOS_POSTAL")},
             {"_ID_VILLE", TexteChamp(*q, "DOS_BUREAU")},
             {"_ID_PAYS", LibellePaysEDI(pays.empty() ? "FR" : pays)},
             {"_ID_TFIXE", TexteChamp(*q, "DOS_TEL")},
             {"_ID_TPORT", TexteChamp(*q, "DOS_TEL2")},
             {"_ID_MEL", TexteChamp(*q, "DOS_ADR_EMAIL")}})
      EcrireCelluleTVVI(CodeAnnee(Annee, suffixe), texte, Currency());
  }
  // A regeneration stops here, which preserves what was entered in the cells listed below:
  // EffacerDeclarationTVVI spares the codes beginning with the year and "_ID" in both of its
  // modes.
  if (!Nouvelle) return;
  for (const char* s : {"_ID_DVOIE", "_ID_DCPLT", "_ID_DHAMEAU", "_ID_DCP", "_ID_DVILLE", "_ID_DPAYS", "_ID_PSIRET", "_ID_PVOIE", "_ID_PCPLT",
                        "_ID_PHAMEAU", "_ID_PCP", "_ID_PVILLE", "_ID_PPAYS", "_ID_RNOM", "_ID_RPRE", "_ID_RFJ", "_ID_RVOIE", "_ID_RCPLT",
                        "_ID_RHAMEAU", "_ID_RCP", "_ID_RVILLE", "_ID_RPAYS", "_ID_RTFIXE", "_ID_RTPORT", "_ID_RMEL"})
    EcrireCelluleTVVI(CodeAnnee(Annee, s), "", Currency());
}

TPagesTVVI GenererDeclarationTVVI(int Annee, bool Engagement) {
  // Read before anything is cleared or written: the clearing with commitment deletes the
  // "_TVVI_ANNEE" cell this test looks for, and the write further down creates it.
  const bool regeneration = DeclarationGenereeTVVI(Annee);
  if (regeneration) EffacerDeclarationTVVI(Annee, Engagement);
  TPagesTVVI pages;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  EcrireCelluleTVVI(CodeAnnee(Annee, "_TVVI_ANNEE"), Format("%d", Annee), Currency());
  RemplirIdentificationTVVI(Annee, !regeneration);
  if (Engagement) {
    EcrireCelluleTVVI(CodeAnnee(Annee, "_ID_CGI"), "X", Currency());
  } else {
    // Emptied explicitly because "_ID" cells survive the clearing; otherwise the "X" of an earlier
    // commitment would remain.
    EcrireCelluleTVVI(CodeAnnee(Annee, "_ID_CGI"), "", Currency());
    pages.Immeubles = RemplirImmeublesTVVI(Annee);
    EcrireCelluleTVVI(CodeAnnee(Annee, "_IM_NB_PAGES"), "", Currency::DepuisEntier(pages.Immeubles));
    pages.Associes = RemplirAssociesTVVI(Annee);
    EcrireCelluleTVVI(CodeAnnee(Annee, "_TR_NB_PAGES"), "", Currency::DepuisEntier(pages.Associes));
    pages.Entites = RemplirEntitesTVVI(Annee);
    EcrireCelluleTVVI(CodeAnnee(Annee, "_EJ_NB_PAGES"), "", Currency::DepuisEntier(pages.Entites));
    // "_TOT_NBPEJD" stands for the whole of page V. If the year was last generated with the
    // commitment, that cell is absent and the page is created empty; if it is there, a
    // regeneration leaves the entered values alone.
    const bool pageV = KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TVVI_CODE FROM TVVI_CERFA WHERE TVVI_CODE = " +
                                                                          SqlJet().Texte(CodeAnnee(Annee, "_TOT_NBPEJD"))) > 0;
    if (!regeneration || !pageV)
      for (const char* s : {"_TOT_NBPEJD", "_TOT_PARTINEG", "_COCHE_NUM", "_COCHE_CHQ", "_COCHE_VBF", "_DATE_SIGNATURE", "_SIGN", "_QUAL", "_COMMENT1",
                            "_COMMENT2", "_COMMENT3", "_COMMENT4", "_COMMENT5"})
        EcrireCelluleTVVI(CodeAnnee(Annee, s), "", Currency());
  }
  bloc.Terminer();
  // Comes after the block is closed, so the declaration row is dated once the cells have been
  // written.
  MarquerGenerationTVVI(Annee, Engagement);
  return pages;
}

// Each suffix is paired with the member it fills. A missing or null count leaves the member at its
// default of 1, which is the case after a generation with the commitment, where no count is
// stored.
TPagesTVVI PagesDeclarationTVVI(int Annee) {
  TPagesTVVI pages;
  for (const auto& [suffixe, page] : std::vector<std::pair<const char*, int*>>{
           {"_IM_NB_PAGES", &pages.Immeubles}, {"_TR_NB_PAGES", &pages.Associes}, {"_EJ_NB_PAGES", &pages.Entites}}) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT TVVI_VALEUR FROM TVVI_CERFA WHERE TVVI_CODE = " + SqlJet().Texte(CodeAnnee(Annee, suffixe)));
    if (!q->Eof() && !q->FieldByName("TVVI_VALEUR").IsNull()) *page = static_cast<int>(q->FieldByName("TVVI_VALEUR").AsFloat());
  }
  return pages;
}

}  // namespace kel
