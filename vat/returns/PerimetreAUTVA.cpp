// The companies of a VAT group and the perimeter declaration (see PerimetreAUTVA.h).
#include "vat/returns/PerimetreAUTVA.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_ChargerVRE.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

namespace {

// Lists the companies of a VAT group in a temporary table, then turns that list into the stored
// boxes of the perimeter declaration. Charger compares the dossiers of the commons with the stored
// declaration and fills TMP_PERIMETRE_AU; the marks are changed by SQL straight in that table, and
// Membres, the page count of a generation and GenererDeclaration read it back, so Charger has to
// run first. What GenererDeclaration leaves in RAU_CERFA_TVA is in turn what the next Charger uses
// to tell known members from new ones. OuvrirBaseMembreAU stands apart and connects the accounting
// base of one listed member.
bool Booleen(const TField& F) { return !F.IsNull() && F.AsBoolean(); }

std::unique_ptr<TKELQuery> Requete(const std::string& Alias, const std::string& Sql) { return KELBdd::CreerRequete(Alias, Sql); }

// Only updates: the row must have been inserted before, and a box without a row is left out
// silently. All three columns are overwritten, so an empty Dossier also clears the member link of
// the box.
void EcrireBoite(const std::string& Boite, const std::string& Texte, const std::string& Dossier, int32_t Millesime) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE RAU_CERFA_TVA SET RCT_TEXTE = " + TexteSQLTVA(Texte) +
                                         ", DOS_CODE = " + TexteSQLTVA(Dossier) + ", RCT_MILLESIME = " +
                                         TexteSQLTVA(std::to_string(Millesime)) + " WHERE RCT_CODE = " + TexteSQLTVA(Boite));
}

// The legal forms of the booklet commons by STA_CODE: EDI label and code. None when the booklet commons are not
// there (a process that runs without them): the forms stay empty.
std::map<std::string, std::pair<std::string, std::string>> FormesJuridiques() {
  std::map<std::string, std::pair<std::string, std::string>> formes;
  try {
    std::unique_ptr<TKELQuery> q = Requete("DB_C_PLAQVR", "SELECT STA_CODE, EDI_LIB, EDI_CODE FROM EDI_TFJ");
    for (q->First(); !q->Eof(); q->Next())
      formes[Trim(q->Fields()[0]->AsString())] = {q->Fields()[1]->AsString(), q->Fields()[2]->AsString()};
  } catch (const std::exception& e) {
    // The failure is logged and goes no further, so the list of members is still built; Charger
    // then writes an empty label and code for a legal form it does not find.
    KELLog::Signaler(std::string("Formes juridiques EDI non lues : ") + e.what());
  }
  return formes;
}

}  // namespace

// ---- Members -----------------------------------------------------------------------------------------------------

void TPerimetreAUTVA::Charger() {
  // Cleared first because the list is filled again below; a second call would otherwise report the
  // same dossiers twice.
  FErreursNAF.clear();
  // The stored members: their layout year and first-exercise mark.
  std::map<std::string, int32_t> millesimes;
  std::set<std::string> sansPremierExo;
  {
    // Only rows carrying a dossier code describe members. GenererDeclaration puts that code on the
    // SIR and NM boxes alone, so the other boxes of a member do not come back here.
    std::unique_ptr<TKELQuery> q =
        Requete("DB_D_COMPTA", "SELECT RCT_CODE, RCT_TEXTE, DOS_CODE, RCT_MILLESIME FROM RAU_CERFA_TVA WHERE DOS_CODE <> \"\"");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string dossier = Trim(q->FieldByName("DOS_CODE").AsString());
      if (dossier.empty()) continue;
      int32_t millesime = 0;
      // A year that is blank, unreadable or "0" counts as the current layout year.
      if (!TryStrToInt(Trim(q->FieldByName("RCT_MILLESIME").AsString()), millesime) || millesime == 0) millesime = Millesime;
      // Any row of the dossier gives a first value, but a "_SIR" row replaces it whatever the
      // order of reading. The box of a leaving member is named "_CESSESIR", which does not match,
      // so its year comes from the first row met.
      if (millesimes.count(dossier) == 0 || q->FieldByName("RCT_CODE").AsString().find("_SIR") != std::string::npos)
        millesimes[dossier] = millesime;
      // An NM box stored with a blank text means that the first-exercise mark was taken off; this
      // is remembered so that the mark is not set again by default.
      if (q->FieldByName("RCT_CODE").AsString().find("_NM") != std::string::npos &&
          q->FieldByName("RCT_TEXTE").AsString().empty())
        sansPremierExo.insert(dossier);
    }
  }
  FDeclarationStockee = !millesimes.empty();
  const auto formes = FormesJuridiques();

  // The table is dropped and made again, so marks changed since the last call and not yet
  // generated are lost.
  KELBdd::DetruireTableTemp(BaseTempTVA(), "TMP_PERIMETRE_AU");
  KELBdd::ExecuterSQL(BaseTempTVA(),
                      "CREATE TABLE TMP_PERIMETRE_AU (CODE COUNTER, CABINET TEXT(10), DOSSIER TEXT(10), RS TEXT(50), "
                      "SIREN TEXT(9), NIC TEXT(5), SORTIE BIT, PREMIEREXO BIT, ROF TEXT(13), CEE TEXT(28), NAF TEXT(5), "
                      "EDILIB TEXT(50), NOUVMEMBRE BIT, EDICODE TEXT(3), REGIME TEXT(3), MILLESIME INTEGER)");
  KELBdd::ExecuterSQL(BaseTempTVA(), "CREATE UNIQUE INDEX PrimaryKey ON TMP_PERIMETRE_AU (CODE) WITH PRIMARY");

  struct TLu {
    std::string Cabinet, Dossier, Au, RS, Siren, Nic, Cee, Naf, Statut, Regime;
    bool Sortie;
  };
  std::vector<TLu> lus;
  {
    // The test on DOS_AU does not look at the cabinet, so members may belong to another one; each
    // row therefore carries its CAB_CODE, which is needed later to find the member's base.
    const std::string cabinet = CodeCabinetEnCours(), dossier = CodeDossierEnCours();
    std::unique_ptr<TKELQuery> q = Requete(
        "DB_C_COMMUN", "SELECT CAB_CODE, DOS_CODE, DOS_AU, DOS_RS, DOS_SIREN, DOS_NIC, DOS_SORTIE_AU, DOS_CEE, DOS_NAF, "
                       "STA_CODE, DOS_REG FROM DOSSIER WHERE (CAB_CODE = " +
                           TexteSQLTVA(cabinet) + " AND DOS_CODE = " + TexteSQLTVA(dossier) + ") OR DOS_AU = " +
                           TexteSQLTVA(dossier));
    for (q->First(); !q->Eof(); q->Next()) {
      const auto t = [&](const char* c) { return q->FieldByName(c).AsString(); };
      lus.push_back({t("CAB_CODE"), t("DOS_CODE"), Trim(t("DOS_AU")), t("DOS_RS"), t("DOS_SIREN"), t("DOS_NIC"),
                     Trim(t("DOS_CEE")), Trim(t("DOS_NAF")), Trim(t("STA_CODE")), Trim(t("DOS_REG")),
                     Booleen(q->FieldByName("DOS_SORTIE_AU"))});
    }
  }
  // The head (no group of its own) first, then by group and dossier.
  std::stable_sort(lus.begin(), lus.end(), [](const TLu& a, const TLu& b) {
    // DOS_AU was trimmed on reading, so a blank one is an empty string and sorts before any code.
    // The order matters beyond display: CODE is numbered as the rows are inserted, and
    // GenererDeclaration takes the first member as the head.
    return a.Au != b.Au ? a.Au < b.Au : a.Dossier < b.Dossier;
  });
  TTransactionEcriture bloc(BaseTempTVA());
  for (const TLu& l : lus) {
    const auto stocke = millesimes.find(l.Dossier);
    const bool nouveau = stocke == millesimes.end();
    const int32_t millesime = nouveau ? Millesime : stocke->second;
    // A blank stored NM box wins over the rest. Otherwise a company is marked when it is new or
    // was stored under the current layout year: with Millesime at 2026, one stored in 2026 with
    // "X" stays marked, one stored in 2025 does not.
    const bool premierExo = sansPremierExo.count(l.Dossier) != 0 ? false : nouveau || millesime == Millesime;
    // The member is listed all the same; only ControleGeneration makes use of this warning. A code
    // filled in later in the dossier is seen at the next Charger.
    if (l.Naf.empty()) FErreursNAF.push_back(l.Dossier + " : " + l.RS);
    const auto forme = formes.find(l.Statut);
    // The VAT number is the country, the key and the SIREN: key "12" and SIREN "123456789" give
    // "FR12123456789". Without a key it stays empty rather than being half built.
    const std::string cee = l.Cee.empty() ? std::string() : "FR" + l.Cee + l.Siren;
    KELBdd::ExecuterSQL(
        BaseTempTVA(),
        "INSERT INTO TMP_PERIMETRE_AU (CABINET, DOSSIER, RS, SIREN, NIC, SORTIE, PREMIEREXO, ROF, CEE, NAF, EDILIB, NOUVMEMBRE, "
        "EDICODE, REGIME, MILLESIME) VALUES (" +
            TexteSQLTVA(l.Cabinet) + ", " + TexteSQLTVA(l.Dossier) + ", " + TexteSQLTVA(l.RS) + ", " + TexteSQLTVA(l.Siren) +
            ", " + TexteSQLTVA(l.Nic) + ", " + BooleenSQLTVA(l.Sortie) + ", " + BooleenSQLTVA(premierExo) + ", \"TVA1\", " +
            TexteSQLTVA(cee) + ", " + TexteSQLTVA(l.Naf) + ", " +
            TexteSQLTVA(forme == formes.end() ? std::string() : forme->second.first) + ", " + BooleenSQLTVA(nouveau) + ", " +
            TexteSQLTVA(forme == formes.end() ? std::string() : forme->second.second) + ", " + TexteSQLTVA(l.Regime) + ", " +
            std::to_string(millesime) + ")");
  }
  bloc.Valider();
  DataModuleBDDCommun().RafraichirDBTemp();
}

std::vector<TMembrePerimetreAU> TPerimetreAUTVA::Membres() const {
  std::vector<TMembrePerimetreAU> membres;
  // Sorting by CODE gives back the order in which Charger inserted the rows, head first. The table
  // is read anew at each call, so a list obtained earlier does not show marks changed since.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseTempTVA(), "SELECT * FROM TMP_PERIMETRE_AU ORDER BY CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const auto t = [&](const char* c) { return q->FieldByName(c).AsString(); };
    TMembrePerimetreAU m;
    m.Code = q->FieldByName("CODE").AsInteger();
    m.Cabinet = t("CABINET");
    m.Dossier = t("DOSSIER");
    m.RS = t("RS");
    m.Siren = t("SIREN");
    m.Nic = t("NIC");
    m.Sortie = Booleen(q->FieldByName("SORTIE"));
    m.PremierExo = Booleen(q->FieldByName("PREMIEREXO"));
    m.Rof = t("ROF");
    m.Cee = t("CEE");
    m.Naf = t("NAF");
    m.EdiLib = t("EDILIB");
    m.EdiCode = t("EDICODE");
    m.NouveauMembre = Booleen(q->FieldByName("NOUVMEMBRE"));
    m.Regime = t("REGIME");
    m.Millesime = q->FieldByName("MILLESIME").AsInteger();
    membres.push_back(std::move(m));
  }
  return membres;
}

bool TPerimetreAUTVA::MembreDeclaration(const TMembrePerimetreAU& M, int32_t Annee) {
  // The member must be stored already, still in the group, under regime "NI", and declared with a
  // layout year strictly before the year asked: one stored with 2026 is taken for 2027 but not for
  // 2026.
  return !M.NouveauMembre && !M.Sortie && M.Regime == "NI" && M.Millesime < Annee;
}

void TPerimetreAUTVA::BasculerPremierExo(int32_t Code) {
  KELBdd::ExecuterSQL(BaseTempTVA(), Format("UPDATE TMP_PERIMETRE_AU SET PREMIEREXO = NOT PREMIEREXO WHERE CODE = %d", Code));
}

void TPerimetreAUTVA::MarquerPremierExo(bool Valeur) {
  // Leaving members are marked too, though GenererDeclaration writes no NM box for them.
  KELBdd::ExecuterSQL(BaseTempTVA(), "UPDATE TMP_PERIMETRE_AU SET PREMIEREXO = " + BooleenSQLTVA(Valeur));
}

std::string TPerimetreAUTVA::ControleGeneration() const {
  if (FErreursNAF.empty()) return std::string();
  std::string message =
      "Pour éviter un rejet lors du transfert EDI, veuillez renseigner le code NAF pour le(s) dossier(s) suivant(s) :\r\n";
  for (size_t i = 0; i < FErreursNAF.size(); ++i) message += (i ? "\r\n" : "") + FErreursNAF[i];
  return message;
}

// ---- The declaration -------------------------------------------------------------------------------------------

std::string TPerimetreAUTVA::IndicerCodeRepetable(const std::string& Code, int32_t Page) {
  // "#_SIR16" at page 2 becomes "°002_SIR16"; a code without "#" comes back unchanged and is thus
  // the same box on every page.
  return StringReplace(Code, "#", Format("°%.3d", Page), TReplaceFlags{rfReplaceAll});
}

std::vector<TPagePerimetreAU> TPerimetreAUTVA::PagesDeclaration(bool Generation) {
  int32_t capacite = 0, millesime = Millesime;
  if (Generation) {
    int32_t sortants = 0, restants = 0;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseTempTVA(), "SELECT SORTIE FROM TMP_PERIMETRE_AU");
    // Leaving and staying members fill two lists side by side on the same pages, so the longer one
    // decides: 10 leaving and 40 staying need room for 40.
    for (q->First(); !q->Eof(); q->Next()) ++(Booleen(*q->Fields()[0]) ? sortants : restants);
    capacite = std::max(sortants, restants);
  } else {
    std::unique_ptr<TKELQuery> q = Requete("DB_D_COMPTA", "SELECT RCT_CODE, RCT_MILLESIME FROM RAU_CERFA_TVA");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = q->Fields()[0]->AsString();
      // Counts boxes, filled or blank, since a generation stores every box of its pages. The
      // result is the number of printed lines of the leaving list, not the number of members.
      if (code.find("_CESSESIR") != std::string::npos) ++capacite;
      int32_t annee = 0;
      // The stored declaration is shown with the layouts of the year it was made with, kept beside
      // the ANNEE box; without a usable year the current one serves.
      if (code == "ANNEE" && TryStrToInt(Trim(q->Fields()[1]->AsString()), annee) && annee != 0) millesime = annee;
    }
  }
  std::vector<TPagePerimetreAU> pages;
  const auto ajouter = [&](const char* Page, const std::string& Nom) {
    const std::string fichier = ParametrageCommun().RepEtat + "/" + std::to_string(millesime) + "/" + Page + ".vre";
    pages.push_back({fichier, fichier + ";DB_D_COMPTA;RAU_CERFA_TVA", Nom});
  };
  ajouter("3310PAU1", "3310-P-AU - Déclaration de périmètre (P1)");
  // Rounds up to whole pages of 20 after the first 15 lines: 15 gives 0, 16 gives (1 + 19) / 20 =
  // 1, 35 still 1, and 36 gives 40 / 20 = 2. The limits must agree with those of TCompteur below.
  const int32_t suivantes = capacite > 15 ? (capacite - 15 + 19) / 20 : 0;
  for (int32_t p = 0; p < suivantes; ++p)
    ajouter("3310PAU2", Format("3310-P-AU - Déclaration de périmètre (P%d)", p + 2));
  return pages;
}

void TPerimetreAUTVA::GenererDeclaration(const std::vector<TPagePerimetreAU>& Pages) {
  std::vector<TMembrePerimetreAU> membres;
  {
    // This method is static, so a local object does the reading; it needs no Charger of its own
    // because Membres looks only at the temporary table.
    TPerimetreAUTVA lecteur;
    membres = lecteur.Membres();
  }
  // Opened before the deletion, so that the emptying and the refilling belong to the same
  // transaction.
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM RAU_CERFA_TVA");
  // 2. Every box of the pages, the repeatable ones numbered by page.
  std::set<std::string> boites;
  for (size_t p = 0; p < Pages.size(); ++p) {
    TStringList codes;
    ListerRubriquesEtat(KELFichier::TrouverSansCasse(Pages[p].Fichier), codes, false);
    for (const std::string& code : codes) {
      // A layout code may have a prefix up to ";", and the box is what follows: "X;ANNEE" gives
      // "ANNEE". The page number is the position in Pages, so the list must keep the order given
      // by PagesDeclaration.
      const size_t pv = code.find(';');
      const std::string boite = IndicerCodeRepetable(pv == std::string::npos ? code : code.substr(pv + 1),
                                                     static_cast<int32_t>(p + 1));
      // A box without "#" may appear on several pages but gets one row. The set also serves below
      // to know which boxes exist.
      if (!boites.insert(boite).second) continue;
      KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO RAU_CERFA_TVA (RCT_CODE, RCT_TEXTE, DOS_CODE, RCT_MILLESIME) VALUES (" +
                                             TexteSQLTVA(boite) + ", \"\", \"\", \"0\")");
    }
  }
  // 3. The members, leaving and staying ones on their own lines.
  struct TCompteur {
    int32_t Page = 1, Ligne = 0;
    void Suivant() {
      ++Ligne;
      if (Page == 1 && Ligne > 15) {
        Page = 2;
        Ligne = 16;
      } else if (Page > 1 && Ligne > 35) {
        ++Page;
        Ligne = 16;
      }
    }
  } sortants, restants;
  // Values whose box is on none of the pages are dropped here, without an update that would touch
  // no row.
  const auto ecrire = [&](const std::string& Boite, const std::string& Texte, const std::string& Dossier, int32_t Millesime) {
    if (boites.count(Boite) != 0) EcrireBoite(Boite, Texte, Dossier, Millesime);
  };
  for (const TMembrePerimetreAU& m : membres) {
    TCompteur& c = m.Sortie ? sortants : restants;
    c.Suivant();
    // On page 1 the first staying member gets "°001_SIR01" and the first leaving one
    // "°001_CESSESIR01". Charger and PagesDeclaration search for these name parts, so they must
    // change together.
    const std::string prefixe = IndicerCodeRepetable("#", c.Page) + "_" + (m.Sortie ? "CESSE" : "");
    const std::string ligne = Format("%.2d", c.Ligne);
    ecrire(prefixe + "SIR" + ligne, m.Siren, m.Dossier, Millesime);
    ecrire(prefixe + "ROF" + ligne, m.Rof, "", 0);
    ecrire(prefixe + "TVA" + ligne, m.Cee, "", 0);
    ecrire(prefixe + "FJ" + ligne, m.EdiCode, "", 0);
    ecrire(prefixe + "DEN" + ligne, m.RS, "", 0);
    ecrire(prefixe + "CPLT" + ligne, "", "", 0);
    ecrire(prefixe + "ACT" + ligne, m.Naf, "", 0);
    // The dossier is stored even when the text is blank, since that blank is how Charger learns
    // that the mark is off.
    if (!m.Sortie) ecrire(prefixe + "NM" + ligne, m.PremierExo ? "X" : "", m.Dossier, Millesime);
  }
  // 4. Year, tax office, the group's identifiers.
  ecrire("ANNEE", std::to_string(AnneeDeclaree), "", Millesime);
  ecrire("ANNEE_N", std::to_string(AnneeDeclaree), "", Millesime);
  TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
  // The table may be missing or closed, or lack the column; then, as with a blank or "0" office,
  // the address boxes keep their empty text.
  const TField* cdi = parametre != nullptr && parametre->Active() ? parametre->FindField("PAR_ID_CDI") : nullptr;
  if (cdi != nullptr && !Trim(cdi->AsString()).empty() && Trim(cdi->AsString()) != "0") {
    std::string adresse[4];
    LireAdresseCDI(adresse[0], adresse[1], adresse[2], adresse[3]);
    for (int i = 0; i < 4; ++i) ecrire(Format("DECL_ADR%d", i + 1), adresse[i], "", 0);
  }
  // The group's identifiers are read from the head, the first row of the sorted list; an empty
  // list has no front, hence the test.
  if (!membres.empty()) {
    std::unique_ptr<TKELQuery> q = Requete("DB_C_COMMUN", "SELECT DOS_SIREN_AU, DOS_CEE_AU FROM DOSSIER WHERE CAB_CODE = " +
                                                             TexteSQLTVA(membres.front().Cabinet) + " AND DOS_CODE = " +
                                                             TexteSQLTVA(membres.front().Dossier));
    if (!q->Eof()) {
      const std::string siren = Trim(q->Fields()[0]->AsString()), cee = Trim(q->Fields()[1]->AsString());
      ecrire("DOS_AU_SIREN", siren, "", 0);
      ecrire("DOS_AU_TVAI", "FR" + cee + siren, "", 0);
    }
  }
  // The new-member marks lie in the other, temporary base, so they are cleared only once the
  // declaration is validated; an exception before this point leaves them as they were.
  bloc.Valider();
  // 5. Nobody is new any more.
  KELBdd::ExecuterSQL(BaseTempTVA(), "UPDATE TMP_PERIMETRE_AU SET NOUVMEMBRE = FALSE");
}

std::unique_ptr<TKELDataBase> OuvrirBaseMembreAU(const TMembrePerimetreAU& Membre, const std::string& Alias) {
  if (Membre.Cabinet == CodeCabinetEnCours() && Membre.Dossier == CodeDossierEnCours()) return nullptr;
  const std::string fichier = CheminBaseFichier("D_COMPTA.MDB", Membre.Cabinet, Membre.Dossier);
  auto base = std::make_unique<TKELDataBase>();
  base->SetName(Alias);
  base->SetDatabaseName(Alias);
  base->SetNomFichierStruct("DB_D_COMPTA.STRUCT");
  bool ouverte = false;
  try {
    ouverte = InitBDDDossier(Membre.Cabinet, Membre.Dossier, base.get(), fichier, false);
  } catch (const EGestion&) {
    // Passed on unchanged so that its own message reaches the caller; any other exception counts
    // as a failed opening and gets the common message below.
    throw;
  } catch (const std::exception&) {
    ouverte = false;
  }
  if (!ouverte) throw EGestion(Format("Erreur de connexion à la base %s !", fichier));
  return base;
}

}  // namespace kel
