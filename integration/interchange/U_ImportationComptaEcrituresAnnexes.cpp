// The sub-records of an imported entry (due dates "E", approvals "BAP", notes "L", URLs "U", analytic splits,
// free fields, VAT splits of treasury lines), its documents ("G"), and the part of the pass after the entries
// that belongs to them: the side records the generators queued, incomplete lettering groups, the archived
// balances rebuilt from history entries, and the analytic balancing check.
//
// Each reader runs inside the entry's per-line guard: what it raises fails that record only. A document goes
// to the store through the firm-client component's link, or in the client access mode through the platform's
// deposit or the web management service; where this machine has none of them, their absent-peer paths apply
// (the link does not connect, a call fails) and the entry is stored without the document's link.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "accounting/Analytique.h"
#include "accounting/Lettrage.h"
#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/U_VerificationEcritures.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/web/WebServiceJAFO.h"
#include "entries/engine/GenererEcritureHisto.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "integration/interchange/OutilsImportationInternes.h"
#include "integration/interchange/U_ImportationComptaEcritures.h"
#include "integration/interchange/U_ServicesVerificationEcritures.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

using outils_importation::Sql;

// HLE_CODE of the last history line, for the records that attach to a history line.
int32_t DerniereLigneHisto(const IGenererEcriture& G) {
  // Only a history generator knows this code, so a direct entry gives 0. The callers test for
  // history first and use LE_CODE or the line's index for direct entries.
  const auto* h = dynamic_cast<const IGenererEcritureHisto*>(&G);
  return h != nullptr ? h->GetDerHleCode() : 0;
}

// An entry without lines gives -1. The document reader tests for that before it calls LLignes; a
// new caller that may run before the first general line has to do the same.
int32_t IndiceDerniereLigne(const IGenererEcriture& G) { return G.GetNbLignes() - 1; }

void ParametreURLPiece() {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  // The setting is written once. Later URLs find it already true and leave without another write
  // to the parameter row.
  if (parametre.FieldByName("PAR_URL_PIECE").AsBoolean()) return;
  KELBdd::EditerEnreg(parametre);
  parametre.FieldByName("PAR_URL_PIECE").SetAsBoolean(true);
  KELBdd::ValiderOuAnnulerEnreg(parametre);
}

}  // namespace

// ---- Due dates, approvals, notes, URLs -----------------------------------------------------------------------

void TImportationComptaVelta::ImporterEcheance(TEtatEcriture& E, const std::string& Ligne) {
  (void)Ligne;
  // The layout must be set before the first Champ call, because field names are looked up in the
  // current layout and changing it drops the positions found for the previous one. The same
  // opening line serves each reader below.
  E.DefinirStructure("COMPTA_ENREG_TYPE_E");
  const std::string dat = E.Champ("INE_DAT");
  // An empty or all-zero date means the line has no due date. The record is skipped quietly here,
  // since DateAAMMJJ would raise on an impossible date and make it a failed record.
  if (dat.empty() || dat == "000000") return;
  const TDateTime date = DateAAMMJJ(dat);
  const std::string reg = E.Champ("INE_REG");
  // A missing payment mode, or one written "0" or "00", becomes 'R'. Of a longer code only the
  // first character is kept.
  const char regl = (reg.empty() || reg == "0" || reg == "00") ? 'R' : reg[0];
  Currency montant = MontantCentiemes(E.Champ("INE_MT"));
  // Two independent sign changes: one for a general line that is not positive, one decided by
  // EcheanceNegative. When both apply they cancel out: 120.00 becomes -120.00, then 120.00 again.
  if (!E.Positif) montant = -montant;
  if (EcheanceNegative(E)) montant = -montant;
  IGenererEcriture& G = *E.G;
  // The comparison with the line's existing due date is made for direct entries only. A history
  // entry, or an entry without lines, goes straight to AjouterEcheance.
  if (dynamic_cast<IGenererEcritureHisto*>(&G) == nullptr && G.GetNbLignes() > 0) {
    const TLigneEcriture derniere = G.LLignes(IndiceDerniereLigne(G));
    // The counter belongs to one general line, recognised by its LE_CODE. It restarts at 0 when
    // the last line changes, so the first "E" record after each new line is number 1.
    if (FLeCodeDerniereEcheanceLue != derniere.LE_CODE) {
      FLeCodeDerniereEcheanceLue = derniere.LE_CODE;
      FNbEcheancesLuesLigne = 0;
    }
    ++FNbEcheancesLuesLigne;
    // The first "E" record equal to the due date the line's own field gave is that same due date.
    if (FNbEcheancesLuesLigne == 1 && derniere.ListeEcheances && derniere.ListeEcheances->GetCount() == 1) {
      // Date, signed amount and payment mode must all match for the record to be dropped, which is
      // why both sign changes come before this test. With a second due date already on the line,
      // or from the second record on, equal values are added as a due date of their own.
      const TEcheance ech = derniere.ListeEcheances->LEcheances(0);
      if (ech.ECH_DATE == date && ech.ECH_MONTANT == montant && ech.ECH_REGL == regl) return;
    }
  }
  G.AjouterEcheance(IndiceDerniereLigne(G), date, montant, 0, 0, 0, regl, false);
}

void TImportationComptaVelta::ImporterBAP(TEtatEcriture& E, const std::string& Ligne) {
  (void)Ligne;
  // Approvals are kept for direct entries only; on a history entry the record is ignored without
  // an error.
  if (E.Historique) return;
  E.DefinirStructure("COMPTA_ENREG_TYPE_BAP");
  // The date and the automatic flag are both checked before the generator is touched, so a record
  // with a bad value raises without leaving half an approval behind.
  const TDateTime date = DateAAMMJJ(E.Champ("BAP_DATE_VALIDATION"));
  const std::string automatique = E.Champ("BAP_AUTOMATIQUE");
  if (automatique != "0" && automatique != "1")
    throw EConvertError(Format("'%s' n'est pas une valeur booléenne correcte", automatique));
  const bool bapAuto = automatique == "1";
  IGenererEcriture& G = *E.G;
  const int32_t n = IndiceDerniereLigne(G);
  const TLigneEcriture derniere = G.LLignes(n);
  const std::string validateur = E.Champ("BAP_VALIDATEUR");
  // The approval goes to the latest due date of the last line, or to the line itself when it has
  // none. The order of records therefore matters: after three "E" records, a "BAP" record marks
  // index 2.
  if (derniere.ListeEcheances && derniere.ListeEcheances->GetCount() > 0)
    G.AjouterBAPEcheance(n, derniere.ListeEcheances->GetCount() - 1, date, validateur, bapAuto);
  else
    G.AjouterBAPLigneEcriture(n, date, validateur, bapAuto);
}

void TImportationComptaVelta::ImporterNoteEcriture(TEtatEcriture& E, const std::string& Ligne) {
  (void)Ligne;
  E.DefinirStructure("COMPTA_ENREG_TYPE_L");
  std::string note = E.Champ("INL_NOTE");
  const std::string el = E.Champ("INL_EL");
  IGenererEcriture& G = *E.G;
  // In a direct entry the marker 'CRLF', quotes included, stands for a line break and is replaced
  // before the memo formatting. A history note is stored as the file wrote it.
  if (!E.Historique) {
    RemplacerChaine(note, "'CRLF'", "\r\n", true);
    note = KELMemo::Formater(note);
  }
  // INL_EL chooses the target: "E" for the entry, "L" for its last line; another value adds
  // nothing. A line is named by its HLE_CODE in history and by its LE_CODE otherwise, since the
  // two kinds of line are numbered separately.
  if (el == "E") {
    G.AjouterNoteEcriture(note, G.GetEcriture().ECR_CODE);
    if (!E.Historique) TableEcrARafraichir = true;
  } else if (el == "L") {
    G.AjouterNoteLigneEcriture(note, E.Historique ? DerniereLigneHisto(G) : G.LLignes(IndiceDerniereLigne(G)).LE_CODE);
  }
}

void TImportationComptaVelta::ImporterUrlEcriture(TEtatEcriture& E, const std::string& Ligne) {
  (void)Ligne;
  E.DefinirStructure("COMPTA_ENREG_TYPE_U");
  const std::string url = E.Champ("INU_URL");
  const std::string el = E.Champ("INU_EL");
  IGenererEcriture& G = *E.G;
  // Same routing as for notes: "E" attaches to the entry, "L" to the last line, with the line code
  // taken from the generator in use. The entry table is marked for refresh for direct entries
  // only.
  if (el == "E") {
    G.AjouterUrlEcriture(url, G.GetEcriture().ECR_CODE, false);
    if (!E.Historique) TableEcrARafraichir = true;
  } else if (el == "L") {
    G.AjouterUrlLigneEcriture(url, E.Historique ? DerniereLigneHisto(G) : G.LLignes(IndiceDerniereLigne(G)).LE_CODE, false);
  }
  ParametreURLPiece();
}

// ---- Analytic splits ---------------------------------------------------------------------------------------------

void TImportationComptaVelta::ImporterAnalytique(TEtatEcriture& E, const std::string& Ligne, const std::string& Texte,
                                                 uint8_t Jour) {
  // Sections come from their own fields when Texte is "X", otherwise they are cut out of Texte at
  // the configured positions. Unknown sections are then queued for insertion, the amount is
  // signed, a general line is added if accounting is adapted, and the split is attached to the
  // last line. That order matters: the split needs its line to exist.
  E.DefinirStructure("COMPTA_ENREG_TYPE_2");
  IGenererEcriture& G = *E.G;
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& parametre = *compta.TablePARAMETRE();
  std::string sections[3];
  if (Texte == "X") {
    // With configured analytics the dossier's own number of levels applies, otherwise up to three
    // are tried. The clamp keeps the index inside the three slots of sections.
    int32_t niveaux = InfosAnalytique.AnaParametre ? parametre.FieldByName("PAR_NIV_ANA").AsInteger() : 3;
    niveaux = std::clamp(niveaux, 0, 3);
    InfosAnalytique.NbNivAna = niveaux;
    for (int i = 1; i <= niveaux; ++i) {
      static constexpr TNomChamp Longs[] = {"INT_LONG_ANA1", "INT_LONG_ANA2", "INT_LONG_ANA3"};
      static constexpr TNomChamp Courts[] = {"INT_ANA1", "INT_ANA2", "INT_ANA3"};
      // The long field wins over the short one. The first level empty in both ends the search and
      // fixes the number of levels: with INT_ANA1 filled and INT_ANA2 empty, NbNivAna becomes 1
      // and a third section is not looked at.
      std::string s = E.Champ(Longs[i - 1]);
      if (s.empty()) s = E.Champ(Courts[i - 1]);
      if (s.empty()) {
        InfosAnalytique.NbNivAna = i - 1;
        break;
      }
      // Inner spaces are removed too, so "AB 12" and "AB12" name the same section.
      s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
      sections[i - 1] = s;
    }
    // The dossier's number of levels is raised to what the record uses and never lowered here: a
    // record with two levels moves a setting of 1 to 2, but leaves a setting of 3 alone.
    if (parametre.FieldByName("PAR_NIV_ANA").AsInteger() < InfosAnalytique.NbNivAna) {
      KELBdd::EditerEnreg(parametre);
      parametre.FieldByName("PAR_NIV_ANA").SetAsInteger(InfosAnalytique.NbNivAna);
      parametre.FieldByName("PAR_ANA6").SetAsBoolean(true);
      parametre.FieldByName("PAR_ANA7").SetAsBoolean(true);
      KELBdd::ValiderOuAnnulerEnreg(parametre);
    }
  } else {
    // Without configured positions there is nothing to cut. Without adapted accounting, a split
    // that comes before any general line has no line to hang on; in adapted mode the line is
    // created further down.
    if (!InfosAnalytique.AnaParametre || (!InfosAnalytique.AdapterGeneAna && G.GetNbLignes() == 0)) return;
    for (int i = 0; i < std::min(InfosAnalytique.NbNivAna, 3); ++i) {
      const TFormatAna& f = InfosAnalytique.SectionsAna[static_cast<size_t>(i)];
      std::string s = f.Deb > 0 ? Trim(utf8::Milieu(Texte, static_cast<size_t>(f.Deb - 1), static_cast<size_t>(f.Lg))) : "";
      // A level with no position (Deb at 0) or only blanks at its place gets the section "#ANA".
      // This is the same code that ControlerSectionReequilibrage counts at the end of the pass.
      sections[i] = s.empty() ? "#ANA" : s;
    }
  }
  for (TKELTable* t : {compta.TableSECTION_ANA(), compta.TableSECTION_ANA_REV()})
    if (!t->Active()) t->Open();
  // The known sections are read once, then kept up to date by inserer. The set must hold queued
  // sections as well as stored ones, because the inserts run only after the entries and a fresh
  // query would not see them.
  if (!ListeSecAnaCharge) {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT SEC_N1, SEC_N2, SEC_N3 FROM SECTION_ANA");
    for (q->First(); !q->Eof(); q->Next())
      ListeSecAna.insert(q->FieldByName("SEC_N1").AsString() + ";" + q->FieldByName("SEC_N2").AsString() + ";" +
                         q->FieldByName("SEC_N3").AsString());
    ListeSecAnaCharge = true;
  }

  // Missing sections become pending inserts, run after the entries.
  const std::string libelle = Texte == "X" ? E.Champ("INT_LIBANA") : E.Champ("INT_INT");
  const auto inserer = [&](const std::string& n1, const std::string& n2, const std::string& n3, const std::string& lib) {
    // The key joins the three levels with semicolons, empty levels included, exactly as the
    // loading above builds it: "PARIS;VENTE;" for two levels. Both places must keep the same form
    // or known sections would be queued again.
    const std::string cle = n1 + ";" + n2 + ";" + n3;
    if (ListeSecAna.count(cle) != 0) return;
    ListeInsertSecAna.push_back("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (" + Sql().Texte(n1) +
                                ", " + Sql().Texte(n2) + ", " + Sql().Texte(n3) + ", " + Sql().Texte(lib) + ")");
    ListeSecAna.insert(cle);
  };
  const int niveaux = std::min(InfosAnalytique.NbNivAna, 3);
  // One level is inserted alike in both modes (the levels after it are empty): the setting is read for more.
  const bool hierarchique = niveaux > 1 && AnalytiqueHierarchique();
  // Take sections PARIS and VENTE. In hierarchical mode the rows are (PARIS, -, -) and (PARIS,
  // VENTE, -), both with the label. Otherwise they are (PARIS, -, -) without a label and (-,
  // VENTE, -) with it, as the label goes to the last filled level. Testing i == 2 first keeps
  // sections[i + 1] within the array.
  for (int i = 0; i < niveaux; ++i) {
    if (hierarchique) {
      inserer(sections[0], i >= 1 ? sections[1] : "", i >= 2 ? sections[2] : "", libelle);
    } else {
      const bool dernier = i == 2 || sections[i + 1].empty();
      inserer(i == 0 ? sections[0] : "", i == 1 ? sections[1] : "", i == 2 ? sections[2] : "", dernier ? libelle : "");
    }
  }

  // The long amount is used when it is filled and not zero; otherwise the short field is read. A
  // long field holding only zeros therefore does not hide an amount in INT_MT.
  const std::string longMt = E.Champ("INT_LONG_MT");
  const Currency montant = (!longMt.empty() && MontantCentiemes(longMt) != Currency()) ? MontantCentiemes(longMt)
                                                                                      : MontantCentiemes(E.Champ("INT_MT"));
  Currency debit, credit;
  // Codes "0" and "1" give a debit and a credit, "2" and "3" the same sides with the sign
  // reversed. A field of 15000 hundredths with code "3" gives a credit of -150.00. Another code
  // leaves both sides at zero.
  const std::string dc = E.Champ("INT_DC");
  if (dc == "0") debit = montant;
  else if (dc == "1") credit = montant;
  else if (dc == "2") debit = -montant;
  else if (dc == "3") credit = -montant;

  // With adapted general accounting the "X" line also carries its general line; the account is the part of
  // the field before the sections. A general line's own sections have no such part: nothing is added then.
  if (InfosAnalytique.AdapterGeneAna && Texte != "X") {
    // Finds the leftmost section, whatever the order of the levels; a later level at position 0 is
    // undefined and skipped. Positions 10, 7 and 0 give 7, so the account is at most 6 characters
    // long before it is completed with zeros.
    int32_t debut = InfosAnalytique.SectionsAna[0].Deb;
    for (size_t i = 1; i < 3; ++i) {
      const int32_t d = InfosAnalytique.SectionsAna[i].Deb;
      if (d != 0 && d < debut) debut = d;
    }
    const std::string compte =
        CompleterZerosCompte(debut > 1 ? utf8::Milieu(Texte, 1, static_cast<size_t>(debut - 1)) : std::string());
    // The account is created if absent before the line that refers to it is added. Its label is
    // the 50-character field when filled, the shorter one otherwise.
    CreerCompteEcritureSiAbsent(compte, E.Champ("INT_INT_50").empty() ? E.Champ("INT_INT") : E.Champ("INT_INT_50"));
    const std::string dat = E.Champ("INT_DAT");
    // The day is the last two digits of the "yymmdd" date: "240315" gives 15. A shorter date falls
    // back on the day given by the caller.
    G._AjouterLigne(static_cast<uint8_t>(dat.size() >= 6 ? StrToInt(dat.substr(4, 2)) : Jour), E.Champ("INT_PIE"),
                    E.Champ("INT_FACT"), E.Champ("INT_LIB"), debit, credit, compte, "", 1, 0, 'R', Currency(), "", "",
                    "", false, Currency(), "", "");
  }

  // The first character of the raw line tells a history record from a direct one. History splits
  // are attached by HLE_CODE, direct splits by the index of the line in the entry, and each kind
  // has its own counter.
  if (!Ligne.empty() && Ligne[0] == 'H') {
    ++NbLignesAnaNm;
    G.AjouterAnalytique(DerniereLigneHisto(G), sections[0], sections[1], sections[2], "", debit, credit, false,
                        Currency(), Currency());
  } else {
    ++NbLignesAnaN;
    G.AjouterAnalytique(IndiceDerniereLigne(G), sections[0], sections[1], sections[2], "", debit, credit, false, Currency(),
                        Currency());
  }
}

// ---- Free fields and VAT splits ------------------------------------------------------------------------------------

std::string TImportationComptaVelta::ValeurChampLibre(TEtatEcriture& E, const std::string& Ligne, int Numero) {
  (void)Ligne;
  // Fields 1 and 2 have names fixed at build time and can use the lookup kept by text address. The
  // others are built by Format, whose text has no lasting address, so they must go through
  // ChampNomme.
  static constexpr TNomChamp Noms[] = {"INT_LIBRE_1", "INT_LIBRE_2"};
  const std::string v =
      Numero == 1 || Numero == 2 ? E.Champ(Noms[Numero - 1]) : E.ChampNomme(Format("INT_LIBRE_%d", Numero));
  if (v.empty()) return "";
  TKELTable& saisie = *DataModuleBDDCompta().TablePARAMETRE_SAISIE();
  if (!saisie.Active()) saisie.Open();
  if (saisie.IsEmpty()) return "";
  // Each free field has its own group of settings, named from its number: for field 3 the account
  // types are in PS_CHAMP_LIBRE3_TYPE_CPT.
  const auto reglage = [&](const char* suffixe) {
    return saisie.FieldByName(Format("PS_CHAMP_LIBRE%d_%s", Numero, suffixe)).AsString();
  };
  // The value is kept only if both the account and the journal are allowed. The settings are sets
  // of letters: with "CP" and "V", an expense or income account passes in an entry of nature 2 and
  // is refused in nature 4, while a "T" in the journal setting accepts every nature.
  const std::string typeCpt = reglage("TYPE_CPT");
  const bool compteOk = (typeCpt.find('C') != std::string::npos && EstCompteCharge(E.CompteDossier)) ||
                        (typeCpt.find('P') != std::string::npos && EstCompteProduit(E.CompteDossier)) ||
                        (typeCpt.find('B') != std::string::npos && EstCompteBilan(E.CompteDossier));
  const std::string jnx = reglage("NAT_JNX");
  const bool journalOk = (jnx.find('A') != std::string::npos && E.Nature == 1) ||
                         (jnx.find('V') != std::string::npos && E.Nature == 2) || jnx.find('T') != std::string::npos;
  if (!compteOk || !journalOk) return "";
  // Only nature "M" is treated as an amount; for the others the text is returned as read.
  if (reglage("NATURE") != "M") return v;
  // The file writes its decimals with a point or a comma: either reads as the machine's separator.
  std::string texte = v;
  std::replace(texte.begin(), texte.end(), '.', FormatSettings().DecimalSeparator);
  std::replace(texte.begin(), texte.end(), ',', FormatSettings().DecimalSeparator);
  // Text that is not a number gives a warning, if an error list exists, and an empty value. The
  // warning quotes v, the text before its separators were changed, so the user can find it in the
  // file.
  if (!KELChaine::EstUnEntierFlottant(texte)) {
    if (FErreurs != nullptr)
      AjouterAvertissement(
          Format("La valeur saisie %s pour le champs libre du compte %s n'est pas un montant", v, E.CompteDossier));
    return "";
  }
  // Only 0, 2 or 4 decimals are applied. With another setting the original text is returned, not
  // the copy whose separators were replaced.
  const int32_t decimales = saisie.FieldByName(Format("PS_CHAMP_LIBRE%d_NB_DEC", Numero)).AsInteger();
  if (decimales != 0 && decimales != 2 && decimales != 4) return v;
  return FloatToStrFixe(StrToFloat(KELChaine::SupprimerEspaces(texte)), decimales);
}

// Follows a chain to find the VAT box: the line's account, its reference account, that account's
// VAT code, then the VAT row for the deductible box. A break in the chain before the VAT code
// means no split, and an account whose CPT_TYPE_TVA is not "E" is left out at once.
void TImportationComptaVelta::RepartirTVAEncaissement(TEtatEcriture& E) {
  // The line's account as the dossier knows it: the file's own code would miss a customer written "0..." or
  // "9..." and every general account ("G..."), customer advances among them, and their receipts would get no
  // VAT split.
  const std::string& code = E.CompteDossier;
  const auto ligneCompte = [](const std::string& Code) {
    return KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM COMPTE WHERE CPT_CODE = " + Sql().Texte(Code));
  };
  auto compte = ligneCompte(code);
  if (compte->Eof() || compte->FieldByName("CPT_TYPE_TVA").AsString() != "E") return;
  auto reference = ligneCompte(compte->FieldByName("CPT_COMPTE_REF").AsString());
  if (reference->Eof()) return;
  // The dossier's return type, CA3 or CA12, selects the column in both the account and the VAT
  // table, so the two boxes belong to the same return.
  const bool ca3 = TypeTVADossier() == TTypeTVA::ttvaCA3;
  const std::string boite = reference->FieldByName(ca3 ? "CPT_CA3" : "CPT_CA12").AsString();
  const std::string codeTva = reference->FieldByName("TVA_CODE").AsString();
  if (codeTva.empty()) return;
  std::string boiteDed;
  auto tva = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM TVA WHERE TVA_CODE = " + Sql().Texte(codeTva));
  if (!tva->Eof()) boiteDed = tva->FieldByName(ca3 ? "TVA_CA3_DED" : "TVA_CA12_DED").AsString();

  IGenererEcriture& G = *E.G;
  const int32_t n = IndiceDerniereLigne(G);
  const TLigneEcriture L = G.LLignes(n);
  TDateTime date = 0;
  TryEncodeDate(E.Annee, E.Mois, L.LE_JOUR, date);
  const char dossier = MonnaieDossier();
  // The split starts from the line's original debit and credit, converted with the line's own rate
  // between the entry's currency and the dossier's.
  const Currency debit = ConvertirDevise(dossier, E.Monnaie, L.LE_TAUX, L.LE_DEB_ORG, date);
  const Currency credit = ConvertirDevise(dossier, E.Monnaie, L.LE_TAUX, L.LE_CRE_ORG, date);
  // Customers and customer advances count as receipts, where a credit is positive: a credit of
  // 120.00 gives 120.00 and a debit of 120.00 gives -120.00. The other branch is for payments and
  // has the signs the other way round, with the deductible box.
  if (!boite.empty() && (Categorie(code) == 'C' || EstCompteAcompteClient(code))) {
    G.AjouterRepartTVA(n, TTypeTVAEncaissDecaiss::tedEncaissement, boite, codeTva,
                       debit != Currency() ? -debit : credit, 0, "");
  } else if (!boiteDed.empty()) {
    G.AjouterRepartTVA(n, TTypeTVAEncaissDecaiss::tedDecaissement, boiteDed, codeTva,
                       credit != Currency() ? -credit : debit, 0, "");
  }
}

// ---- Documents -----------------------------------------------------------------------------------------------------

void TImportationComptaVelta::ConnecterGED() {
  // Cleared before the attempt, so it is down whether or not the link is made. TypeGOk is set only
  // after the connection and the dossier code have both been accepted; each failure is added to
  // ListeErr.
  PremierPassGed = false;
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  if (CabinetAvecClientQuib("") && GEDAutorisee()) {
    std::string code = Trim(commun.EnregDossier().ADR_CODE);
    if (code.empty()) code = CodeDossierEnCours();
    // Without the component on this machine no link is made: the connection fails as the component's would.
    RecupKELGed = CreerDialogueQuibClient<TRecupKELGed>(true);
    if (!RecupKELGed || !RecupKELGed->Connecter()) {
      ListeErr.push_back(Format("LIAISON GED : \"%s\"", RecupKELGed ? RecupKELGed->MessageErreur() : std::string()));
      return;
    }
    if (RecupKELGed->DefinirCodeDossier(code)) {
      TypeGOk = true;
      ArboGEDCSAI = ArbogedIdPlanClassement("CSAI");
    } else {
      ListeErr.push_back(Format("LIAISON GED : \"%s\"", RecupKELGed->MessageErreur()));
    }
  } else if (commun.ModeAccesClient()) {
    // The client access mode needs no link object here, only the default filing class used when
    // neither the record nor the journal gives one.
    ArboGEDCSAI = ArbogedIdPlanClassement("CSAI");
  }
}

void TImportationComptaVelta::ImporterDocumentGED(TEtatEcriture& E, const std::string& Ligne) {
  (void)Ligne;
  namespace fs = std::filesystem;
  // The steps run in order: locate the file, work out the entry or line and its date, choose the
  // filing class, send the document by one of three routes, then attach the id received. Without
  // an id no link is added.
  E.DefinirStructure("COMPTA_ENREG_TYPE_G");
  IGenererEcriture& G = *E.G;
  const bool client = DataModuleBDDCommun().ModeAccesClient();
  std::string piece = E.Champ("ING_PIECE");
  const std::string origine = E.Champ("ING_ORIGINE");
  const std::string el = E.Champ("ING_EL");
  const bool jafo = client && origine == "JAFO";
  std::string nom;
  // A document of the web management service keeps its path as the file wrote it: the service is given it so.
  if (!jafo) {
    // Backslashes must be replaced first, so that parent_path sees the folders on every platform.
    // A bare file name is then looked for beside the import file.
    std::replace(piece.begin(), piece.end(), '\\', '/');
    if (fs::path(piece).parent_path().empty()) piece = (fs::path(FFichier).parent_path() / piece).string();
    if (!KELFichier::Existe(piece)) {
      // Beside the dossier: its folder under the accounting root on a workstation, the user's data folder for
      // it in the client access mode.
      const std::string dossier =
          client ? dal::Joindre(RepertoireAppDataUtilisateur(false), NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()))
                 : RepDossierCompta();
      // Only the file name is kept for this second search. If it fails too, the client mode falls
      // back on the path in ING_ORIGINE, while a workstation keeps the first path, which the
      // not-found message will show.
      const std::string autre = dal::Joindre(dossier, fs::path(piece).filename().string());
      if (KELFichier::Existe(autre))
        piece = autre;
      else if (client)
        piece = origine;
    }
    nom = fs::path(piece).stem().string();
  }

  const int32_t ecriture = G.GetEcriture().ECR_CODE;
  const int32_t derniere = IndiceDerniereLigne(G);
  const int32_t ligneCode = E.Historique ? DerniereLigneHisto(G) : (derniere >= 0 ? G.LLignes(derniere).LE_CODE : 0);
  std::string mots, pieceLigne;
  TDateTime date = 0;
  // The words and the date serve the messages and the filing. An entry has no day of its own here,
  // so the first of the month is used; a line uses the day of the last general line.
  if (el == "E") {
    mots = "l'écriture";
    TryEncodeDate(E.Annee, E.Mois, 1, date);
  } else if (el == "L") {
    mots = "la ligne d'écriture";
    if (derniere >= 0) pieceLigne = G.LLignes(derniere).LE_PIECE;
    TryEncodeDate(E.Annee, E.Mois, E.Jour, date);
  }
  const std::string dateTexte = date == 0 ? std::string() : FormatDateTime("dd/mm/yy", date);
  const std::string dateGed = date == 0 ? std::string() : FormatDateTime("yyyymmdd", date);

  // -1 means that no class has been found yet. The record's own class comes first, then the
  // journal's, then the default read by ConnecterGED; a 0 in the record counts as absent.
  int64_t classement = -1;
  int64_t v = 0;
  if (TryStrToInt64(E.Champ("ING_ARBO_ID"), v) && v != 0) classement = v;
  if (classement == -1) {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ARBOGED_ID FROM JOURNAL WHERE JNL_CODE = " + Sql().Texte(E.JnlCode));
    if (!q->Eof() && !q->FieldByName("ARBOGED_ID").IsNull()) classement = q->FieldByName("ARBOGED_ID").AsInteger();
  }
  if (classement == -1) classement = ArboGEDCSAI;
  if (classement == -1) {
    ListeErr.push_back(Format("Liaison GED : Fichier non envoyé dans la GED. Pas de plan de classement sur %s du "
                              "journal %s en date du %s",
                              mots, E.JnlCode, dateTexte));
    return;
  }
  const auto introuvable = [&] {
    if (KELFichier::Existe(piece)) return false;
    ListeErr.push_back(Format("Liaison GED : Fichier \"%s\" non envoyé dans la GED car il est introuvable : ", nom));
    ListeErr.push_back(Format("  %s", piece));
    return true;
  };
  // The id already kept for that file in this run, empty when none.
  const auto idConnu = [this](const std::string& Chemin) {
    // The list holds "path=id" texts. Including the equals sign in the prefix makes the whole path
    // match, so "a.pdf" does not pick up the entry of "a.pdf.old".
    const std::string prefixe = Chemin + "=";
    for (const std::string& l : FListeDocGed)
      if (l.compare(0, prefixe.size(), prefixe) == 0) return std::optional<std::string>(l.substr(prefixe.size()));
    return std::optional<std::string>();
  };
  const auto erreurEnregistrement = [&] {
    ListeErr.push_back(Format("Liaison GED : Erreur à l'enregistrement du document, sur %s du journal %s en date du %s",
                              mots, E.JnlCode, dateTexte));
  };

  std::string id;
  if (client && !jafo) {
    if (introuvable()) return;
    // A platform that refuses or cannot be reached is one failure of the deposit: the entry goes on without it.
    bool depose = false;
    try {
      TWebServiceIVarko depot(URLPlateformeWeb());
      // The second call files what the first has just uploaded, using the value the first one
      // returned, so their order cannot change. The id is read after both, when RetourValeur holds
      // the result of the filing.
      depose = depot.EnvoyerDocument(piece, 0, "") &&
               depot.EnvoyerDocumentIVarkoDansGed(depot.RetourValeur(), static_cast<int32_t>(classement), date, nom);
      if (depose) id = depot.RetourValeur();
    } catch (const EFinProcessus&) {
      // The end-of-process exception must go on up and stop the import; the handler below would
      // turn it into a mere failed deposit.
      throw;
    } catch (const std::exception& e) {
      KELLog::Ecrire("TImportationComptaVelta.ImporterDocumentGED", MessageException(e));
    }
    if (!depose) erreurEnregistrement();
  } else if (jafo) {
    // A history entry has no road through the web management service: its document is said not filed.
    if (E.Historique) {
      erreurEnregistrement();
      return;
    }
    try {
      TKELTransfertEcritureComptaGED transfert;
      transfert.IdEcriture = piece;
      transfert.IdPdc = classement;
      const std::string reponse = TWebServiceJAFO().TransfereEcritureComptableGed(transfert);
      // The transfer is requested for each record, even for a path already seen, since each call
      // is a new request to the service. The id kept is the one from the first answer for that
      // path.
      if (const std::optional<std::string> connu = idConnu(piece)) {
        id = *connu;
      } else {
        id = reponse;
        FListeDocGed.push_back(piece + "=" + reponse);
      }
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      KELLog::Ecrire("RepriseGED - JAFO", MessageException(e));
      ListeErr.push_back(MessageException(e));
    }
  } else if (const std::optional<std::string> connu = idConnu(piece)) {
    // Filed already in this run (and maybe deleted since, as asked): its id serves again.
    id = *connu;
  } else {
    // Existence is checked only after the list of known ids. A file shared by several lines may
    // have been deleted after its first filing, and must still get its link.
    if (introuvable()) return;
    // The document needs the fiscal year of its date in the store. If the store has none, one is
    // created from the bounds that PeriodeMillesimeDate gives for that date.
    std::string exercice = RecupKELGed->RecupererAnneeExercice(dateGed);
    if (exercice.empty()) {
      TPeriode periode;
      PeriodeMillesimeDate(true, periode, date);
      exercice = RecupKELGed->CreerExercice(FormatDateTime("yyyymmdd", periode.Fin), FormatDateTime("yyyymmdd", periode.Deb));
    }
    if (exercice.empty()) ListeErr.push_back("Liaison GED : " + RecupKELGed->MessageErreurComplet());
    const auto ajouter = [&] {
      return RecupKELGed->AjouterDocumentAuto(piece, std::to_string(classement), nom, origine, exercice, "", 0, 0, true);
    };
    if (FListeDocGed.empty()) {
      id = ajouter();
      FListeDocGed.push_back(piece + "=" + id);
    } else {
      id = ajouter();
      if (id != "0") {
        FListeDocGed.push_back(piece + "=" + id);
      } else {
        // An id of "0" means the document was not added. The list is then searched for a path
        // containing the same file name, and the first match lends its id, so a file already filed
        // from another folder can still be linked.
        for (const std::string& l : FListeDocGed) {
          const size_t egal = l.find('=');
          if (egal != std::string::npos && l.substr(0, egal).find(nom) != std::string::npos) {
            id = l.substr(egal + 1);
            break;
          }
        }
      }
    }
  }

  if (!id.empty() && id != "0") {
    const bool synchro = DossierWebConnecte(false);
    if (el == "E")
      G.AjouterGEDEcriture("GED;" + id, ecriture, synchro);
    else if (el == "L")
      G.AjouterGEDLigneEcriture("GED;" + id, ligneCode, synchro);
    // The source file is deleted only once an id has been obtained, only if the option asks for
    // it, and not for history entries or documents of the web service, whose path is not a local
    // file to manage here. The error_code form of remove keeps a locked file from failing the
    // record.
    if (FEffacementDocGED && !E.Historique && !jafo) {
      std::error_code ec;
      fs::remove(piece, ec);
    }
  } else if (!client) {
    // Only the direct link reports here. The two client routes have already added their own
    // messages, and the text below needs RecupKELGed, which belongs to the direct route.
    ListeErr.push_back(Format("Liaison GED : %s Sur %s du journal %s en date du %s", RecupKELGed->MessageErreurComplet(),
                              mots, E.JnlCode, dateTexte) +
                       (pieceLigne.empty() ? std::string(".") : " pour la pièce " + pieceLigne + "."));
  }
}

// ---- Pass after the entries ------------------------------------------------------------------------------------------

void TImportationComptaVelta::ValiderGenerateurs() {
  // The history generator queues its links, notes and documents like the direct one: both are written, so
  // that those of history entries are not lost.
  for (IGenererEcriture* g : {GE_NetNp1.get(), GE_Histo.get()}) {
    // A generator that does not exist is skipped, so an import holding only one kind of entry
    // passes through the same loop.
    if (g == nullptr) continue;
    g->ValiderInfosEcriture();
    g->ValiderUrls();
    g->ValiderNotes();
    g->ValiderLiensGED();
    g->ValiderRepartTVA(-1, TTypeTVAEncaissDecaiss::tedEncaissement);
  }
}

// A lettering group is complete when its balance is zero. DictSoldeLettrage holds the balance
// under account and group: "411000£¤AB" with 12.50 left has its lettering removed and gives a
// warning, while the same key at 0 is left alone.
void TImportationComptaVelta::DelettrerGroupesIncomplets() {
  bool delettre = false;
  for (const auto& [cle, solde] : DictSoldeLettrage) {
    if (solde == Currency()) continue;
    const size_t sep = cle.find("£¤");
    const std::string compte = cle.substr(0, sep);
    // The separator's length is taken from a string because it counts bytes: in UTF-8 these two
    // characters take four. Skipping two would leave part of the separator in the group name.
    const std::string groupe = sep == std::string::npos ? std::string() : cle.substr(sep + std::string("£¤").size());
    TLettrage(compte).DelettrerGroupe(groupe, false);
    delettre = true;
    if (FErreurs != nullptr)
      AjouterAvertissement(
          Format("Il manque une partie du lettrage pour le compte \"%s\" groupe \"%s\" !", compte, groupe));
  }
  // One refresh after the loop is enough for all the groups, and none is made if nothing was
  // changed.
  if (delettre) KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
}

// Walks back through up to nine past exercises, adds up the history lines per account for each
// one, and prepares the matching archive rows. The requests are run together at the end, so the
// existence checks see the table as it was before this pass.
void TImportationComptaVelta::RecalculerArchivageHistorique() {
  TStringList requetes;
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  TDateTime debutPrecedent = DebutExercice();
  bool dernierSansDates = false;
  for (int i = 1; i <= 9; ++i) {
    const bool stockees = FinExerciceNMoins(i) != 0;
    TDateTime debut = 0, fin = 0;
    if (stockees) {
      debut = DebutExerciceNMoins(i);
      fin = FinExerciceNMoins(i);
    } else {
      // An exercise without stored dates is taken as the year ending the day before the next one
      // starts. If that one starts on 01/01/2024, the bounds are 01/01/2023 and 31/12/2023.
      fin = debutPrecedent - 1;
      debut = KELDateHeure::DatePlusNAnnee(fin + 1, -1);
    }
    dernierSansDates = !stockees;
    int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
    DecodeDate(debut, ad, md, jd);
    DecodeDate(fin, af, mf, jf);
    auto q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT CPT_CODE, SUM(HLE_DEB_PIV) AS DEBIT, SUM(HLE_CRE_PIV) AS CREDIT FROM HISTO_ECRITURE INNER JOIN "
               "HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE WHERE "
               "(DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) >= DATESERIAL(%d, %d, %d)) AND (DATESERIAL(HE_ANNEE, HE_MOIS, "
               "HLE_JOUR) <= DATESERIAL(%d, %d, %d)) GROUP BY CPT_CODE",
               ad, md, jd, af, mf, jf));
    if (!stockees) {
      // An undated exercise without history lines ends the walk, otherwise empty years would be
      // recorded back to the ninth. If it has lines, its computed bounds are saved as that
      // exercise's dates.
      if (q->Eof()) break;
      KELBdd::EditerEnreg(parametre);
      parametre.FieldByName(Format("PAR_DEB_EX%d", i)).SetAsDateTime(debut);
      parametre.FieldByName(Format("PAR_FIN_EX%d", i)).SetAsDateTime(fin);
      KELBdd::ValiderOuAnnulerEnreg(parametre);
    }
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = Sql().Texte(q->FieldByName("CPT_CODE").AsString());
      const std::string debit = KELValSQL::Monnaie(q->FieldByName("DEBIT").AsCurrency());
      const std::string credit = KELValSQL::Monnaie(q->FieldByName("CREDIT").AsCurrency());
      // An archive row is identified by the account and by the year and month in which the
      // exercise ends: one ending on 30/06/2022 uses 2022 and 6. An existing row is overwritten
      // with the new totals, not added to.
      const std::string condition = Format("ARC_ANNEE = %d AND ARC_MOIS = %d AND CPT_CODE = ", af, mf) + compte;
      auto existe = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM ARCHIVAGE WHERE " + condition);
      if (existe->FieldByName("NB").AsInteger() > 0)
        requetes.push_back("UPDATE ARCHIVAGE SET ARC_DEB_CUM = " + debit + ", ARC_CRE_CUM = " + credit + " WHERE " +
                           condition);
      else
        requetes.push_back(Format("INSERT INTO ARCHIVAGE (ARC_ANNEE, ARC_MOIS, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) "
                                  "VALUES (%d, %d, ",
                                  af, mf) +
                           compte + ", " + debit + ", " + credit + ")");
    }
    // The next turn may have to compute its dates from this start, so it is moved back even when
    // the dates were stored.
    debutPrecedent = debut;
  }
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  {
    // Terminer is reached only once every request has run. The inner braces end the block before
    // the archive table is refreshed.
    TBlocEcriture bloc = TBlocEcriture::SurBase(compta.DatabaseD_COMPTA(), false);
    for (const std::string& r : requetes) KELBdd::ExecuterSQL("DB_D_COMPTA", r);
    bloc.Terminer();
  }
  if (TableARCHIVAGE) KELBdd::RafraichirTables({TableARCHIVAGE.get()});
  if (dernierSansDates) compta.MAJParametres();
}

void TImportationComptaVelta::ControlerSectionReequilibrage() {
  // The conversion, the installation of the services and the verification come before the count,
  // so that the count reflects the table as they leave it.
  if (!AnalytiqueHierarchique()) ConvertirAnalytiqueNonHierarchique(true);
  InstallerServicesVerificationEcritures();
  VerifierEcritures(nullptr, nullptr, true);
  // The query has no filter on entry or date: a "#ANA" row left by an earlier operation triggers
  // the warning as well. FMasquerMsgErreurAna silences only the message; the verification has
  // already run.
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM ANALYTIQUE WHERE (ANA_N1 = \"#ANA\")");
  if (!FMasquerMsgErreurAna && q->FieldByName("NB").AsInteger() > 0)
    KelMessageDlg::Afficher("ATTENTION : une section de rééquilibrage (#ANA) a été créée !!!La comptabilité analytique "
                            "n'a pas été interfacée correctement. Les données récupérées semblent être incompatibles "
                            "avec le logiciel.",
                            mtWarning, mbOKSeul);
}

}  // namespace kel
