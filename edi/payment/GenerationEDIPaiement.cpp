/*
 * Builds the EDIFACT text of a payment declaration and writes it to a temporary file. DefinirType
 * has to come first, since it turns TypGen into the form number, period, release and tax reference
 * that the other steps read; PreparerNomsFichier then derives the file names from those values.
 * GenererFichierEDIPAYE assembles the envelope, the header, the identification zones and the form
 * body in one string, passing running counters from step to step because the closing segments
 * carry totals. Data faults are collected as messages in ListeErreursEDI and do not stop the work,
 * whereas an absent dossier or an unknown TypGen throws EGestion.
 */
#include "edi/payment/GenerationEDIPaiement.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/ControlesEDI.h"
#include "edi/OutilsGenerationEDI.h"
#include "edi/HistoriqueEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCles.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Text values placed in the SQL below go through this object to become literals; numeric codes are
// inserted with %d instead.
const KELValSQL& Litteraux() { return KELValSQLJet::Instance(); }

// The match is on the whole string and is case-sensitive, so "IS" does not match "ISS".
bool Parmi(const std::string& T, std::initializer_list<const char*> L) {
  for (const char* c : L)
    if (T == c) return true;
  return false;
}

// Unreadable text leaves the three parts at 0 and raises nothing, so callers can end up with month
// 00 or year 0.
void Decoder(const std::string& Date, int& A, int& M, int& J) {
  A = M = J = 0;
  TDateTime d = 0;
  if (TryStrToDate(Trim(Date), d)) DecodeDate(d, A, M, J);
}

// The result of the parse is not passed on: d starts at 0 and is returned either way, so the
// caller gets no signal that the text was unreadable.
TDateTime Date(const std::string& Texte) {
  TDateTime d = 0;
  TryStrToDate(Trim(Texte), d);
  return d;
}

std::string AAAAMMJJ(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%.4d%.2d%.2d", a, m, j);
}

// For a legal entity the first name is ignored. For a person the outer Trim removes the blank left
// over when either part is empty.
std::string NomDossier(const TDossierEDI& d) { return d.Morale ? Trim(d.RS) : Trim(Trim(d.RS) + " " + Trim(d.Prenom)); }
std::string RueDossier(const TDossierEDI& d) { return Trim(d.NumVoie + " " + d.NatVoie); }

// Throws when no dossier is found, so callers can use the result without testing Trouve. It reads
// the dossier afresh on each call.
TDossierEDI LireDossier() {
  TDossierEDI d = LireDossierEDI();
  if (!d.Trouve) throw EGestion(Format("Dossier \"%s\" non trouvé !", CodeDossierEnCours()));
  return d;
}

// The bank of a debit: IBAN without blanks or points (from the RIB when none is kept), BIC, name, holder.
struct TBanquePaie {
  std::string Iban, Bic, Libelle, Titulaire;
};

TBanquePaie LireBanque(int32_t Code) {
  TBanquePaie b;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", Format("SELECT * FROM BANQUE WHERE BQE_CODE = %d", Code));
  // With no matching row every field stays empty, and the IBAN and SWIFT checks of the
  // identification step then report the bank.
  if (q->Eof()) return b;
  b.Libelle = q->FieldByName("BQE_LIB").AsString();
  b.Titulaire = q->FieldByName("BQE_TITULAIRE").AsString();
  b.Bic = Trim(q->FieldByName("BQE_SWIFT").AsString());
  b.Iban = Trim(q->FieldByName("BQE_IBAN").AsString());
  if (b.Iban.empty()) {
    const std::string e = q->FieldByName("BQE_ETAB").AsString(), g = q->FieldByName("BQE_GUICHET").AsString(),
                      c = q->FieldByName("BQE_CPT").AsString();
    // Without a stored IBAN, one is computed from the bank, branch and account numbers, whose key
    // has to be worked out first.
    try {
      b.Iban = CalculerIBAN(e, g, c, CalculerCleRIB(e, g, c));
    } catch (const std::exception&) {
      // An account no key can be computed for is reported by the length check.
      b.Iban.clear();
    }
  }
  // Done last so that stored and computed values get the same treatment. The later checks count
  // characters: a 27-character French IBAN typed in groups of four has six blanks, hence 33
  // characters, and would fail the test for 27.
  b.Iban = StringReplace(StringReplace(b.Iban, " ", "", rfReplaceAll), ".", "", rfReplaceAll);
  return b;
}

}  // namespace

std::string TGenerationEDIPaiement::NomDossierEDI() { return NomDossier(LireDossier()); }

// Horloge, when set, replaces the system clock for the form-year search and the message reference,
// which makes both repeatable.
TDateTime TGenerationEDIPaiement::Maintenant() const { return Horloge ? Horloge() : Now(); }

// Each message is stamped with the current CerfaGen and CerfaLib, so a message added before
// DefinirType would carry the values of an earlier declaration or none.
void TGenerationEDIPaiement::AjouterErreurEDI(const std::string& Contexte, const std::string& Texte,
                                              const std::string& Valeur, TTypeMessageEDI Type) {
  AjouterMessageGenerationEDI(ListeErreursEDI, ErreurFichier, Type, CerfaGen, CerfaLib, Contexte, Texte, Valeur);
}

// Returns the newest year whose folder under RepertoireEtats holds the layout, starting from next
// year. In 2025 it tries 2026, 2025 and 2024; if none has the file it answers 2023 without
// checking that folder.
int32_t TGenerationEDIPaiement::MillesimeEtats(const std::string& Layout) const {
  int a = 0, m = 0, j = 0;
  DecodeDate(Maintenant(), a, m, j);
  for (const int annee : {a + 1, a, a - 1}) {
    const std::filesystem::path dossier = std::filesystem::path(RepertoireEtats) / std::to_string(annee);
    std::error_code e;
    // Both spellings of the extension are tried because file names may be case-sensitive. The
    // error_code overload makes an absent or unreadable folder count as "not found" instead of
    // throwing.
    for (const std::string& nom : {Layout + ".vre", Layout + ".VRE"})
      if (std::filesystem::is_regular_file(dossier / nom, e)) return annee;
  }
  return a - 2;
}

// Fills the fields that depend on TypGen. It also changes inputs: DateGen for some types, the
// debit fields for RCI, and EditRefFiscale when blank. File names and payment references must
// therefore be built after it.
void TGenerationEDIPaiement::DefinirType() {
  int a = 0, m = 0, j = 0;
  Decoder(DateGen, a, m, j);
  const std::string mois = Format("%.2d", m);
  auto periode = [&](int A, int M, int J) {
    AnPer = A;
    MoPer = M;
    JoPer = J;
  };
  // Replaces characters 3 and 4 of a dd/mm/yyyy text: with month 5, "31/03/2025" becomes
  // "31/05/2025". The length test keeps substr(5) within range. The parts a, m and j were read
  // earlier and keep the old month.
  auto moisDateGen = [&](int Mois) {
    if (DateGen.size() >= 5) DateGen = DateGen.substr(0, 3) + Format("%.2d", Mois) + DateGen.substr(5);
  };
  ReferenceParDefaut.clear();
  if (TypGen == "AC") {
    CerfaGen = "1329AC";
    MilEnCoursEtat = MillesimeEtats("1329AC1");
    // Month 06 gives instalment "1"; every other month, including the 00 of an unreadable date,
    // gives "2".
    TDecl = mois == "06" ? "1" : "2";
    CaractereRemplace = DateGen;
    periode(a, m, 1);
    TypeReference = "CVAE";
    CerfaLib = "Acompte cotisation sur la valeur ajoutée - 1329";
  } else if (TypGen == "DEF") {
    CerfaGen = "1329DEF";
    MilEnCoursEtat = MillesimeEtats("1329DEF1");
    TDecl = "D";
    CaractereRemplace.clear();
    periode(MilEnCoursEtat, 1, 1);
    TypeReference = "CVAE";
    CerfaLib = "Liquidation cotisation sur la valeur ajoutée - 1329DEF";
  } else if (TypGen == "IS" || TypGen == "ISS" || TypGen == "RCI") {
    MilEnCoursEtat = MilEtat;
    TypeReference = "IS";
    ReferenceParDefaut = "IS1";
    if (TypGen == "IS") {
      CerfaGen = "2571";
      // Numbers from 5 up are brought back by 4: NumAc 6 gives TDecl "2", while CaractereRemplace
      // keeps "6", so the two instalments remain distinguishable.
      TDecl = std::to_string(NumAc < 5 ? NumAc : NumAc - 4);
      CaractereRemplace = std::to_string(NumAc);
      periode(a, m, 1);
      CerfaLib = "Impôt sur les sociétés, relevé d'acompte - 2571";
    } else if (TypGen == "ISS") {
      CerfaGen = "2572";
      TDecl = "S";
      CaractereRemplace.clear();
      periode(MilEtat, 1, 1);
      int af = 0, mf = 0, jf = 0;
      Decoder(DateFin, af, mf, jf);
      // Only a financial year closing on 31 December moves the month to May; other closing dates
      // leave DateGen as entered.
      if (mf == 12 && jf == 31) moisDateGen(5);
      CerfaLib = "Impôt sur les sociétés, relevé de solde - 2572";
    } else {
      CerfaGen = "2573";
      TDecl = "D";
      CaractereRemplace = DateGen;
      periode(a, m, 1);
      // A claim pays nothing: no debit.
      EditMonnaieRestantDu = Currency();
      // With the bank codes at 0, the identification step treats all three debits as absent and
      // writes no bank, amount or payment reference zone.
      EditIntBqe1 = EditIntBqe2 = EditIntBqe3 = 0;
      CerfaLib = "Suivi des créances et demandes de rembourcement - 2573";
    }
  } else if (TypGen == "TS" || TypGen == "TSS") {
    MilEnCoursEtat = MilEtat;
    CaractereRemplace = DateGen;
    TypeReference = "TS";
    ReferenceParDefaut = "TS1";
    if (TypGen == "TS") {
      CerfaGen = "2501";
      // Instalments 10 and 11 become the single characters "A" and "B"; other numbers are written
      // as they are.
      TDecl = NumAc == 10 ? "A" : NumAc == 11 ? "B" : std::to_string(NumAc);
      int af = 0, mf = 0, jf = 0;
      Decoder(DateFin, af, mf, jf);
      periode(af, mf, 1);
      CerfaLib = "Taxe sur les salaires, relevé provisionnel - 2501";
    } else {
      CerfaGen = "2502";
      TDecl = "S";
      int ad = 0, md = 0, jd = 0;
      Decoder(DateDeb, ad, md, jd);
      // The period is the year before the one in DateDeb: a start in 2025 gives 1 January 2024.
      periode(ad - 1, 1, 1);
      CerfaLib = "Taxe sur les salaires, déclaration annuelle - 2502";
    }
  } else if (TypGen == "RCM") {
    CerfaGen = Cerfa2777;
    MilEnCoursEtat = MilEtat;
    TDecl = "D";
    CaractereRemplace = DateGen;
    periode(a, m, j);
    TypeReference = "RCM";
    ReferenceParDefaut = "RCM1";
    CerfaLib = "Revenus de capitaux mobiliers - " + Cerfa2777;
  } else if (TypGen == "TGAPA" || TypGen == "TGAPD") {
    const bool acompte = TypGen == "TGAPA";
    CerfaGen = acompte ? "2020TGAPAC" : "2020TGAP";
    MilEnCoursEtat = MillesimeEtats(CerfaGen + "1");
    TDecl = acompte ? "A" : "D";
    // The two kinds draw on different years: an instalment dated 2025 gives "2025A", whereas an
    // annual return with MilEtat 2026 gives "2025D".
    CaractereRemplace = acompte ? std::to_string(a) + "A" : std::to_string(MilEtat - 1) + "D";
    periode(a, m, j);
    TypeReference = "TGAP";
    ReferenceParDefaut = "TGAP1";
    CerfaLib = "Taxe générale sur les activités polluantes - " + CerfaGen;
  } else if (TypGen == "TVVI") {
    CerfaGen = "2746";
    MilEnCoursEtat = MillesimeEtats("27461-1");
    TDecl = "D";
    CaractereRemplace = std::to_string(MilEtat);
    // The period is taken from the date as entered, because m was read before the month of DateGen
    // is forced to May on the next line.
    periode(a, m, j);
    moisDateGen(5);
    TypeReference = "TVVI";
    CerfaLib = "Taxe sur la valeur vénale des immeubles";
  } else if (TypGen == "TIC") {
    CerfaGen = "2040TIC";
    MilEnCoursEtat = MilEtat;
    TDecl = "D";
    CaractereRemplace = Format("%.4d%.2d", a, m);
    periode(a, m, j);
    TypeReference = "TIC";
    ReferenceParDefaut = "TIC1";
    CerfaLib = "Taxes Intérieures de Consommation";
  } else if (TypGen == "PIM") {
    CerfaGen = "2272";
    MilEnCoursEtat = MillesimeEtats("22721");
    TDecl = "D";
    CaractereRemplace.clear();
    periode(a, m, j);
    TypeReference = "PIM";
    ReferenceParDefaut = "P2IM1";
    CerfaLib = "Relevé de liquidation de l'impôt complémentaire 2272";
  } else {
    // Rejecting unknown types here is what lets CodeDocument and SuffixeApplication end with a
    // plain default.
    throw EGestion(Format("Type de déclaration EDI-Paiement \"%s\" inconnu !", TypGen));
  }
  NumRelease = TypGen == "PIM" ? "2601" : "2301";
  // "IS1" is the default shared by IS, ISS and RCI, so this test selects exactly those three. A
  // dossier whose group type is M or F gets "ISGROUPE1" as its default instead.
  if (ReferenceParDefaut == "IS1") {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", Format("SELECT DOS_GRP_TYPE FROM DOSSIER WHERE CAB_CODE = %s AND DOS_CODE = %s",
                              Litteraux().Texte(CodeCabinetEnCours()), Litteraux().Texte(CodeDossierEnCours())));
    if (!q->Eof() && Parmi(q->FieldByName("DOS_GRP_TYPE").AsString(), {"M", "F"})) ReferenceParDefaut = "ISGROUPE1";
  }
  // Order of preference: the reference already in the field, then the one recorded for this tax,
  // then the default. A filled field is kept even if TypGen has changed since, so blank it to have
  // it looked up again. AC, DEF and TVVI have no default and can end up with an empty reference.
  if (Trim(EditRefFiscale).empty()) {
    EditRefFiscale = LireReferenceObligationFiscale(TypeReference);
    if (Trim(EditRefFiscale).empty()) EditRefFiscale = ReferenceParDefaut;
  }
}

// True only when the DGI is a chosen recipient and its record has sending type "D"; an absent
// record counts as not direct. The envelope and the message header each call it, and must get the
// same answer for the file to be consistent.
bool TGenerationEDIPaiement::EnvoiDirectDGI() const {
  if (!CheckBoxDestDGI) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_TYPE_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = " + Litteraux().Texte(DGIDossier));
  return !q->Eof() && Trim(q->FieldByName("DEST_TYPE_ENVOI").AsString()) == "D";
}

// Last digit of the year, day of the year on three digits, then the day's sequence number on
// three. On 1 February 2025, with a counter of 4 from the same day, the result is "5032005".
std::string TGenerationEDIPaiement::ReferenceEmetteurDuJour(TDateTime Jour, TDateTime DateCompteur, int32_t NumeroDuJour) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Jour, a, m, j);
  const int jourAn = static_cast<int>(std::floor(Jour) - EncodeDate(a, 1, 1)) + 1;
  // A counter dated any other day restarts at 1. Flooring drops the time of day, so two times on
  // one day compare equal. Past 999 the number takes a fourth digit, since %.3d sets only a
  // minimum width.
  const int numero = std::floor(DateCompteur) == std::floor(Jour) ? NumeroDuJour + 1 : 1;
  return Format("%d%.3d%.3d", a % 10, jourAn, numero);
}

std::string TGenerationEDIPaiement::NomFichier(const std::string& Repertoire, const std::string& DateGen_,
                                               const std::string& Reference, const std::string& TypGen_) {
  // The suffix keeps the balance, claim and annual files apart from the instalment file when
  // dossier, date and reference are the same.
  const char* suffixe = TypGen_ == "ISS" ? "SLD.EDP" : TypGen_ == "RCI" ? "RCI.EDP" : TypGen_ == "TSS" ? "ANN.EDP" : ".EDP";
  // Slashes would act as folder separators in the name, so "15/03/2025" becomes "15032025". The
  // replacement covers the whole name, including the dossier and reference parts.
  return StringReplace(Repertoire + DateGen_ + Reference + suffixe, "/", "", rfReplaceAll);
}

// Call it again if DateGen, EditRefFiscale or TypGen changes, as the names are stored and not
// recomputed. The loop drops trailing separators from the creation folder but leaves a lone "/" so
// that the root stays a valid path.
void TGenerationEDIPaiement::PreparerNomsFichier() {
  NomFic = NomFichier(RepertoireDossierEnCours(), DateGen, EditRefFiscale, TypGen);
  NomFicComplet = dal::Joindre(RepertoireTemporaire, NomFic);
  std::string creation = EditCheminCreation;
  while (creation.size() > 1 && (creation.back() == '/' || creation.back() == '\\')) creation.pop_back();
  NomFicFinal = dal::Joindre(creation, NomFic);
}

std::string TGenerationEDIPaiement::ConstruireReferenceMessage() const {
  return ReferenceMessageEDI("INFENT", CodeDossierEnCours() + EditRefSysteme + EditRefEmet, Maintenant(),
                             FDerniereReference);
}

// Dates count in days, so adding 60 means sixty days, while IncMonth moves by calendar months.
// Types without a rule of their own fall back to the generation date.
TDateTime TGenerationEDIPaiement::DateEcheance() const {
  const TDateTime gen = Date(DateGen), fin = Date(DateFin), deb = Date(DateDeb);
  int a = 0, m = 0, j = 0;
  if (TypGen == "DEF" && Cessation) return fin + 60;
  if (TypGen == "TVVI") {
    DecodeDate(deb, a, m, j);
    return EncodeDate(a, 5, 15);
  }
  if (TypGen == "RCM") {
    // The 15th of the month after generation; going through IncMonth handles the year end, so
    // 20/12/2025 gives 15/01/2026.
    DecodeDate(IncMonth(gen, 1), a, m, j);
    return EncodeDate(a, m, 15);
  }
  if (TypGen == "TIC") {
    // On cessation the delay runs from the closing date, 60 days for annual filers and 30 for the
    // others. Otherwise it is the 25th of the following month: a period ending 31/03/2025 is due
    // on 25/04/2025.
    if (Cessation) return fin + (TICPeriodicite == "A" ? 60 : 30);
    DecodeDate(IncMonth(fin, 1), a, m, j);
    return EncodeDate(a, m, 25);
  }
  if (TypGen == "PIM") {
    if (PremierEx) return IncMonth(fin, 18);
    // Closings from 1 January to 30 March 2025 share one due date, 30/06/2026; the fifteen-month
    // rule would give 30/04/2026 for a closing on 31/01/2025. The test for a first financial year
    // comes before this and takes precedence.
    if (fin >= EncodeDate(2025, 1, 1) && fin < EncodeDate(2025, 3, 31)) return EncodeDate(2026, 6, 30);
    return IncMonth(fin, 15);
  }
  return gen;
}

// Joins tax reference, month and year, and form number: "IS1", a date in March 2025 and form 2571
// give "IS1-032025-2571". RCM, TIC, PIM and a DEF on cessation use the due date; the others use
// DateGen, including any month DefinirType forced into it.
std::string TGenerationEDIPaiement::ReferencePaiement() const {
  const bool echeance = (TypGen == "DEF" && Cessation) || Parmi(TypGen, {"RCM", "TIC", "PIM"});
  int a = 0, m = 0, j = 0;
  DecodeDate(echeance ? DateEcheance() : Date(DateGen), a, m, j);
  return Trim(EditRefFiscale) + Format("-%.2d%.4d-", m, a) + Trim(CerfaGen);
}

namespace {

std::string CodeDocument(const std::string& T) {
  if (T == "AC" || T == "DEF") return "CVA";
  if (T == "IS" || T == "ISS" || T == "RCI") return "IS";
  if (T == "TS" || T == "TSS") return "TS";
  if (T == "TGAPA" || T == "TGAPD") return "TAP";
  if (T == "TVVI") return "TVI";
  return T;  // RCM, TIC, PIM
}

// The first three families follow the form year, so 2025 gives "/IS25". The others carry a fixed
// year that ignores Millesime and has to be edited by hand.
std::string SuffixeApplication(const std::string& T, int32_t Millesime) {
  const std::string deux = Format("%.2d", Millesime % 100);
  if (T == "AC" || T == "DEF") return "/CVA" + deux;
  if (T == "IS" || T == "ISS" || T == "RCI") return "/IS" + deux;
  if (T == "TS" || T == "TSS") return "/TS" + deux;
  if (T == "RCM") return "/RCM26";
  if (T == "TGAPA" || T == "TGAPD") return "/TAP26";
  if (T == "TVVI") return "/TVI23";
  if (T == "TIC") return "/TIC26";
  return "/PIM26";
}

}  // namespace

// Writes the two segments that announce a zone and counts them. The caller must add the value
// segment and count it too, or the total in UNT will be wrong.
void TGenerationEDIPaiement::EcrireSequenceIndicateur(std::string& Sortie, int32_t& NbSegments, int32_t& NumeroZone,
                                                      const std::string& Formulaire, int32_t Ligne,
                                                      const std::string& Zone, const std::string& Balise) const {
  ++NumeroZone;
  Sortie += SegmentSEQ(NumeroZone);
  Sortie += SegmentIND(0, 0, Ligne, "", Formulaire, Zone, Balise);
  NbSegments += 2;
}

// Writes UNH, the document reference, the software identity and then the parties. Every segment
// goes through ecrire, so the count cannot drift from the text.
void TGenerationEDIPaiement::GenererEnteteMessage(std::string& Sortie, int32_t& NbSegments) {
  auto ecrire = [&](const std::string& S) {
    Sortie += S;
    ++NbSegments;
  };
  const bool direct = EnvoiDirectDGI();
  ecrire(SegmentUNH("00001", "INFENT", "D", "00B", "UN", "PD" + NumRelease));
  // Kept in the member as well as written in BGM, so the reference remains available after
  // generation.
  NumeroDocument = ConstruireReferenceMessage();
  ecrire(SegmentBGM(CodeDocument(TypGen), "71", "211", NumeroDocument));
  ecrire(SegmentDTM("242", "102", std::floor(DateEchange)));
  ecrire(SegmentRFF("AUM", NOM_EDITEUR_TDFC));
  ecrire(SegmentRFFAUN(NOM_LOGICIEL, VERSION_LOG));
  ecrire(SegmentRFF("AUO", NUMERO_AGREMENT_TDFC));
  const TDossierEDI d = LireDossier();
  // The declarant party and its checks apply only when sending through a partner; the
  // identification step writes the dossier in both modes and checks it there.
  if (!direct) {
    ecrire(SegmentNAD("DT", d.Siren, "100", "107", "", NomDossier(d), "", "", "", "", RueDossier(d), d.Cplt, d.Hameau, d.Bureau,
                      d.Postal, ""));
    ecrire(SegmentRFF("ACD", EditRefFiscale));
    if (Trim(d.NumVoie + d.NatVoie + d.Cplt + d.Hameau).empty())
      AjouterErreurEDI("Dossier", "L'adresse de la société déclarant n'est pas renseignée.");
    if (d.Siren.size() <= 8) AjouterErreurEDI("Dossier", "Le numéro de SIREN de la société déclarante est incorrect.", d.Siren);
    else if (!ControlerSIRET(d.Siren + d.Nic))
      AjouterErreurEDI("Dossier", "Le numéro de SIRET de la société déclarante est incorrect.", d.Siren + d.Nic);
    if (NomDossier(d).empty()) AjouterErreurEDI("Dossier", "La raison sociale de la société déclarante n'est pas renseignée.");
    if (Trim(d.Postal).empty()) AjouterErreurEDI("Dossier", "Le code postal de la société déclarante n'est pas renseigné.");
    if (Trim(d.Bureau).empty())
      AjouterErreurEDI("Dossier", "Le bureau distributeur de la société déclarante n'est pas renseigné.");
  }
  const TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  const std::string siret = c.CAB_SIREN + c.CAB_NIC, rue = Trim(c.CAB_NUM_VOIE + " " + c.CAB_NAT_VOIE);
  const std::string repertoire = RepertoireDossierEnCours();
  std::string role;
  if (direct) role = c.CAB_TYPE == 'E' ? "Entreprise" : "Cabinet expertise comptable";
  else role = c.CAB_TYPE == 'E' ? "ENT_EDI_PAYE" : c.CAB_TYPE == 'C' ? "CEC_EDI_PAYE" : "ATD_EDI_PAYE";
  ecrire(SegmentNAD("FR", siret, "100", "107", "", role, c.CAB_RS, "", "", "3", rue, c.CAB_CPLT, c.CAB_HAMEAU,
                    c.CAB_BUREAU, c.CAB_POSTAL, ""));
  ecrire(SegmentRFF("ACD", repertoire));
  // The sender is identified by its DGI approval number in a direct sending and by its SIRET
  // otherwise, which is why the seven-character check on the approval number applies only to the
  // direct case.
  ecrire(direct ? SegmentNAD("MS", CAB_AGREMENT_DGI, "100", "268", "", c.CAB_RS, "", "", "", "", rue, c.CAB_CPLT,
                             c.CAB_HAMEAU, c.CAB_BUREAU, c.CAB_POSTAL, "")
                : SegmentNAD("MS", siret, "100", "107", "", c.CAB_RS, "", "", "", "", rue, c.CAB_CPLT, c.CAB_HAMEAU,
                             c.CAB_BUREAU, c.CAB_POSTAL, ""));
  ecrire(SegmentRFF(direct ? "CU" : "ACD", repertoire));
  if (direct && CAB_AGREMENT_DGI.size() != 7)
    AjouterErreurEDI("Cabinet", "Le numéro d'agrément DGI du cabinet émetteur est incorrecte (7c).", CAB_AGREMENT_DGI);
  if (Trim(c.CAB_NUM_VOIE + c.CAB_NAT_VOIE + c.CAB_CPLT + c.CAB_HAMEAU).empty())
    AjouterErreurEDI("Cabinet", "L'adresse du cabinet émetteur n'est pas renseignée.");
  // The length is tested before the check digits so that a wrong length and a wrong number give
  // one message, not two.
  if (siret.size() != 14) AjouterErreurEDI("Cabinet", "Le numéro de SIRET du cabinet émetteur est incorrecte.", siret);
  else if (!ControlerSIRET(siret)) AjouterErreurEDI("Cabinet", "Le numéro de SIRET du cabinet émetteur est incorrect.", siret);
  if (Trim(c.CAB_RS).empty()) AjouterErreurEDI("Cabinet", "La raison sociale du cabinet émetteur n'est pas renseignée.");
  if (Trim(c.CAB_POSTAL).empty()) AjouterErreurEDI("Cabinet", "Le code postal du cabinet émetteur n'est pas renseigné.");
  if (Trim(c.CAB_BUREAU).empty()) AjouterErreurEDI("Cabinet", "Le bureau distributeur du cabinet émetteur n'est pas renseigné.");
  if (!direct) {
    std::unique_ptr<TKELQuery> pp = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_INFO_TRANS FROM PARAMETRE");
    int32_t code = 0;
    const bool connu = !pp->Eof() && TryStrToInt(Trim(pp->FieldByName("PAR_INFO_TRANS").AsString()), code);
    pp.reset();
    std::unique_ptr<TKELQuery> p =
        KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT * FROM TRANSFERT_EDILIASSE WHERE TEDI_CODE = %d", connu ? code : -1));
    // Answers an empty text when the partner has no row. The segment is then still written, and
    // the checks below report each empty field, including the relay number, which must read as an
    // integer.
    auto t = [&](const char* Champ) { return p->Eof() ? std::string() : p->FieldByName(Champ).AsString(); };
    const std::string relais = t("TEDI_NUM_RELAIS");
    ecrire(SegmentNAD("MR", relais, "100", "268", "", Trim(t("TEDI_JURIDIQUE") + " " + t("TEDI_RS")), "", "", "", "",
                      Trim(t("TEDI_NUM_VOIE") + " " + t("TEDI_NAT_VOIE")), t("TEDI_CPLT"), "", t("TEDI_BUREAU"),
                      t("TEDI_POSTAL"), ""));
    if (Trim(t("TEDI_NUM_VOIE") + t("TEDI_NAT_VOIE") + t("TEDI_CPLT")).empty())
      AjouterErreurEDI("", "L'adresse du partenenaire EDI n'est pas renseignée.");
    if (Trim(t("TEDI_RS")).empty()) AjouterErreurEDI("", "La raison sociale du partenaire EDI n'est pas renseignée.");
    int32_t n = 0;
    if (!TryStrToInt(Trim(relais), n))
      AjouterErreurEDI("", "Le numéro de relais du partenaire EDI doit être de type numérique.", relais);
    if (Trim(t("TEDI_POSTAL")).empty()) AjouterErreurEDI("", "Le code postal du partenaire EDI n'est pas renseigné.");
    if (Trim(t("TEDI_BUREAU")).empty()) AjouterErreurEDI("", "Le bureau distributeur du partenaire EDI n'est pas renseigné.");
  }
  // The DGI takes the "MR" role only in a direct sending; otherwise the partner above already
  // holds it and the DGI appears as "HP". The OGA below follows the same rule.
  if (CheckBoxDestDGI)
    ecrire(direct ? SegmentNAD("MR", "", "", "", "", "DGI_EDI_PAYE", "", "", "", "", "", "", "", "", "", "")
                  : SegmentNAD("HP", "", "", "", "", "DGI_EDI_PAYE", "", "", "", "3", "", "", "", "", "", ""));
  if (CheckBoxDestOGA) {
    std::unique_ptr<TKELQuery> o =
        KELBdd::CreerRequete("DB_C_COMPTA", "SELECT * FROM DESTINATAIRE WHERE DEST_CODE = " + Litteraux().Texte(OGADossier));
    auto t = [&](const char* Champ) { return o->Eof() ? std::string() : o->FieldByName(Champ).AsString(); };
    const std::string s = t("DEST_SIREN") + t("DEST_NIC");
    ecrire(SegmentNAD(direct ? "MR" : "HP", s, "100", "107", "", "OGA_EDI_PAYE", t("DEST_LIB"), "", "", "3",
                      Trim(t("DEST_NUM_VOIE") + " " + t("DEST_NOM_VOIE")), t("DEST_CPLT"), "", t("DEST_VILLE"),
                      t("DEST_CP"), ""));
    ecrire(SegmentRFF("ACD", OGANumAdh));
    if (Trim(t("DEST_NUM_VOIE") + t("DEST_NOM_VOIE") + t("DEST_CPLT")).empty())
      AjouterErreurEDI("OGA", "L'adresse n'est pas renseignée.");
    if (Trim(t("DEST_LIB")).empty()) AjouterErreurEDI("OGA", "Le nom n'est pas renseigné.");
    if (s.size() != 14 || !ControlerSIRET(s)) AjouterErreurEDI("OGA", "Le numéro de SIRET est incorrect.", s);
    if (Trim(t("DEST_CP")).empty()) AjouterErreurEDI("OGA", "Le code postal n'est pas renseigné.");
    if (Trim(t("DEST_VILLE")).empty()) AjouterErreurEDI("OGA", "Le bureau distributeur n'est pas renseigné.");
    if (Trim(OGANumAdh).empty()) AjouterErreurEDI("OGA", "Le N° adhérent chez l'OGA n'est pas renseigné.");
  }
}

void TGenerationEDIPaiement::GenererIdentificationDeclaration(std::string& Sortie, int32_t& NbSegments,
                                                              int32_t& NumeroZone) {
  const std::string f = "P-IDENTIF";
  // A zone is three segments: sequence, indicator and value. All of them reach the count, and
  // NumeroZone goes up by one per zone.
  auto zone = [&](const char* Zone, const char* Balise, const std::string& Segment) {
    EcrireSequenceIndicateur(Sortie, NbSegments, NumeroZone, f, 0, Zone, Balise);
    Sortie += Segment;
    ++NbSegments;
  };
  const TDossierEDI d = LireDossier();
  zone("AA", "NAD", SegmentNAD("ZZZ", d.Siren, "100", "107", "", NomDossier(d), d.Profession, "", "", "", RueDossier(d), d.Cplt,
                               d.Hameau, d.Bureau, d.Postal, ""));
  zone("KD", "RFF", SegmentRFF("ZZZ", EditRefFiscale));
  if (Parmi(TypGen, {"IS", "ISS", "TGAPA", "TGAPD", "TVVI", "TIC", "PIM"})) {
    zone("CA", "DTM", SegmentDTM("ZZZ", AAAAMMJJ(Date(DateDeb)), "102"));
    zone("CB", "DTM", SegmentDTM("ZZZ", AAAAMMJJ(Date(DateFin)), "102"));
  }
  // On cessation, DateFin is also written as the cessation date, in its own zone, for the types
  // listed.
  if (Cessation && Parmi(TypGen, {"DEF", "ISS", "TSS", "RCM", "TGAPA", "TGAPD", "TVVI", "TIC", "PIM"}))
    zone("BB", "DTM", SegmentDTM("ZZZ", AAAAMMJJ(Date(DateFin)), "102"));
  if (!Parmi(TypGen, {"RCI", "TGAPA", "TGAPD"}))
    zone("KF", "DTM", SegmentDTM("ZZZ", AAAAMMJJ(DateEcheance()).substr(0, 6), "610"));

  // One debit slot with its zone codes. Codes belong to the slot and not to the rank, so when only
  // slots 1 and 3 are used the zones are GA and GC.
  struct TDebit {
    int32_t Banque;
    Currency Montant;
    const char *Fii, *Moa, *Rff;
    bool Present;
  };
  // A slot counts only with a bank and a non-zero amount; the second and third also need their box
  // ticked, so values left behind in an unticked slot are ignored.
  const TDebit debits[] = {
      {EditIntBqe1, EditMonnaieRestantDu, "GA", "HA", "KA", EditIntBqe1 != 0 && EditMonnaieRestantDu != Currency()},
      {EditIntBqe2, EditMonnaiePrel2, "GB", "HB", "KB", EditIntBqe2 != 0 && EditMonnaiePrel2 != Currency() && CheckBox2ndCpte},
      {EditIntBqe3, EditMonnaiePrel3, "GC", "HC", "KC", EditIntBqe3 != 0 && EditMonnaiePrel3 != Currency() && CheckBox3emeCpte}};
  // Zones are grouped by kind, not by debit: all the banks, then all the amounts, then all the
  // references. Merging the three loops would change the order in the file.
  for (size_t i = 0; i < 3; ++i) {
    if (!debits[i].Present) continue;
    const TBanquePaie b = LireBanque(debits[i].Banque);
    zone(debits[i].Fii, "FII", SegmentFII("OR", b.Iban, "", "", b.Bic));
    const std::string nom = i == 0 ? b.Libelle : "\"" + b.Libelle + "\"";
    if (b.Iban.size() <= 14 || b.Iban.size() > 34)
      AjouterErreurEDI("Banque", Format("Le code IBAN de la banque \"%s\" est incorrect ou ne fait pas 15 à 34 caractères.", b.Libelle), b.Iban);
    // An empty IBAN is harmless here, since compare accepts position 0 of an empty string and
    // simply finds it different. A short French IBAN gets both this message and the previous one.
    if (b.Iban.compare(0, 2, "FR") == 0 && b.Iban.size() != 27)
      AjouterErreurEDI("Banque", Format("Le code IBAN de la banque \"%s\" est incorrect, il ne fait pas 27 caractères.", b.Libelle), b.Iban);
    if (b.Bic.empty()) AjouterErreurEDI("Banque", Format("Le code SWIFT de la banque %s n'est pas renseigné.", nom));
    else if (b.Bic.size() != 8 && b.Bic.size() != 11)
      AjouterErreurEDI("Banque", Format("Le code SWIFT de la banque %s est incorrect ou ne fait pas 8 ou 11 caractères.", nom), b.Bic);
  }
  for (const TDebit& x : debits)
    if (x.Present) zone(x.Moa, "MOA", SegmentMOA(x.Montant.Arrondir(0)));
  for (const TDebit& x : debits)
    if (x.Present) zone(x.Rff, "RFF", SegmentRFF("ZZZ", ReferencePaiement()));

  // In a direct sending the header leaves out the declarant, so these are the checks that cover
  // its address and SIRET.
  if (Trim(d.NumVoie + d.NatVoie + d.Cplt + d.Hameau).empty())
    AjouterErreurEDI("Dossier", "L'adresse de la société déclarant n'est pas renseignée.");
  if (d.Siren.size() <= 8) AjouterErreurEDI("Dossier", "Le numéro de SIREN de la société déclarante est incomplet.", d.Siren);
  else if (!ControlerSIRET(d.Siren + d.Nic))
    AjouterErreurEDI("Dossier", "Le numéro de SIRET de la société déclarante est incorrect.", d.Siren + d.Nic);
  if (NomDossier(d).empty()) AjouterErreurEDI("Dossier", "La raison sociale de la société déclarante n'est pas renseignée.");
  if (Trim(d.Postal).empty()) AjouterErreurEDI("Dossier", "Le code postal de la société déclarante n'est pas renseigné.");
  if (Trim(d.Bureau).empty()) AjouterErreurEDI("Dossier", "Le bureau distributeur de la société déclarante n'est pas renseigné.");
}

// Second group of a direct sending, carrying the signature segments. The £$...$£ marks are written
// as they stand; this method does not fill them in.
std::string TGenerationEDIPaiement::GenererAUTACK() const {
  return SegmentUNG("AUTACK", CheckBoxESSAI ? "DP3" : "DP1", "ZZ1", "EDI_PAYE", "", "£$DATE$£", "£$HEURE$£", "2", "4", "1",
                    "PA£$RELEASE$£") +
         SegmentUNH("00001", "AUTACK", "4", "1", "UN", "PA£$RELEASE$£") + SegmentUSH("1", "1", "3", "1", "2", "2") +
         SegmentUSC("ZZ1", "2") + SegmentUSR("1", "£$ACCRED$£") + SegmentUSB("1", CAB_AGREMENT_DGI, "ZZ1", "DGI_EDI_PAYE") +
         SegmentUSX("1") + SegmentUSY("1", "1", "£$SIGNATURE$£") + SegmentUST("1") + SegmentUNT(9, "00001") +
         SegmentUNE(1, "2");
}

// The text is built entirely in memory and the file is opened at the end, so an exception on the
// way, such as an absent dossier, leaves no partial file. Recorded errors do not prevent the
// writing: callers must look at ErreurFichier and ListeErreursEDI.
void TGenerationEDIPaiement::GenererFichierEDIPAYE() {
  ErreurFichier = false;
  ListeErreursEDI.clear();
  FZonesTestees.clear();
  // Names already prepared are kept, so a caller may set its own path beforehand.
  if (NomFicComplet.empty()) PreparerNomsFichier();
  const bool direct = EnvoiDirectDGI();
  const TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  // The same reference opens the interchange in UNB and closes it in UNZ; EDIFACT requires the two
  // to match.
  const std::string reference = EditRefSysteme + EditRefEmet;
  const std::string test = CheckBoxESSAI ? "1" : "";
  // Release plus application suffix: for an IS declaration of form year 2025 this is "2301/IS25",
  // which a direct sending completes to "PED-DGI-IN-DP2301/IS25".
  const std::string suffixe = NumRelease + SuffixeApplication(TypGen, MilEnCoursEtat);
  auto etape = [this](const std::string& Texte) {
    if (SurTexteAttente) SurTexteAttente(Texte);
  };
  if (SurTitreAttente) SurTitreAttente(Format("Patientez création du fichier %s...", NomFic));
  etape("Génération du début de l'interchange...");
  std::string texte = SegmentUNA();
  if (direct) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT DEST_SUPPORT_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = " + Litteraux().Texte(DGIDossier));
    const std::string support = q->Eof() ? std::string() : q->FieldByName("DEST_SUPPORT_ENVOI").AsString();
    if (Trim(AliasTDFC).empty())
      AjouterErreurEDI("Cabinet", "Le numéro de l'alias des paramètres cabinet n'est pas renseigné.");
    texte += SegmentUNB("UNOL", "3", CAB_AGREMENT_DGI, "146", support + AliasTDFC, "DGI_EDI_PAYE", "", DateEchange,
                        DateEchange, reference, "PED-DGI-IN-DP" + suffixe, test);
  } else {
    std::unique_ptr<TKELQuery> pp = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_INFO_TRANS FROM PARAMETRE");
    int32_t code = 0;
    const bool connu = !pp->Eof() && TryStrToInt(Trim(pp->FieldByName("PAR_INFO_TRANS").AsString()), code);
    pp.reset();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", Format("SELECT TEDI_NUM_RELAIS FROM TRANSFERT_EDILIASSE WHERE TEDI_CODE = %d", connu ? code : -1));
    const std::string relais = q->Eof() ? std::string() : q->FieldByName("TEDI_NUM_RELAIS").AsString();
    if (relais.size() != 7) AjouterErreurEDI("", "le numéro de relais du partenaire-EDI est erroné (7c).", relais);
    texte += SegmentUNB("UNOL", "3", c.CAB_SIREN + c.CAB_NIC, "5", "I", relais, "146", DateEchange, DateEchange, reference,
                        std::string(c.CAB_TYPE == 'E' ? "ENT-PED-IN-DP" : "TDT-PED-IN-DP") + suffixe, test);
  }
  etape("Génération de l'entête du groupe fonctionnel...");
  texte += direct ? SegmentUNG("INFENT", CheckBoxESSAI ? "DP3" : "DP1", "146", "EDI_PAYE", "", DateEchange, DateEchange, "1",
                               "D", "00B", "PD" + NumRelease)
                  : SegmentUNG("INFENT", RadioGroupSIGNE == 0 ? "NON_SECURISE_SIGNE" : "NON_SECURISE_NON_SIGNE", "",
                               "MULTI_DISTRIBUTION", "", DateEchange, DateEchange, "1", "D", "00B", "PD" + NumRelease);
  // Both counters start at 0 after UNA, UNB and UNG, because the UNT total covers the message
  // only, from UNH onwards.
  int32_t segments = 0, zones = 0;
  etape("Génération de l'en-tête du fichier...");
  GenererEnteteMessage(texte, segments);
  etape("Génération de l'identification de la déclaration...");
  GenererIdentificationDeclaration(texte, segments, zones);
  etape("Génération du corps de la déclaration");
  // The body continues with the counters where the identification left them, so its zone numbers
  // follow on and its segments enter the UNT total.
  GenererCorpsDeclaration(texte, segments, zones);
  // UNT includes itself in its own count, so the increment must come before it is written.
  ++segments;
  texte += SegmentUNT(segments, "00001");
  texte += SegmentUNE(1, "1");
  int32_t groupes = 1;
  if (direct && CheckBoxDestDGI) {
    // UNZ states the number of groups: the declaration alone, or two once the AUTACK group is
    // added.
    groupes = 2;
    texte += GenererAUTACK();
  }
  texte += SegmentUNZ(groupes, reference);
  // Only the temporary path is written here; NomFicFinal is not touched.
  TFichierEDI fichier(NomFicComplet);
  fichier.Ecrire(texte);
  fichier.Fermer();
}

}  // namespace kel
