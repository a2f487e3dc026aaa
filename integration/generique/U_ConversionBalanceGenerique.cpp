// The balance file conversions (see the header). Each pass reads the source afresh and writes through the
// interchange line writer; the archived conversion keeps its records until the end, accounts first.
#include "integration/generique/U_ConversionBalanceGenerique.h"

#include <set>

#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"
#include "integration/generique/U_ConversionEcrituresGenerique.h"
#include "integration/generique/U_ConversionsGeneriques.h"
#include "integration/generique/U_LignesINGenerique.h"
#include "ui/TAttente.h"
#include "ui/TListeErreurs.h"

namespace kel {

namespace {

// The columns of one year of the balance layout.
struct TColonnesAnnee {
  // A position of 0 means the layout has no such column. DcVal is the code that marks a debit:
  // PasseEcritures compares the code it reads with it.
  int32_t DebPos, DebLg, CrePos, CreLg, DcPos, DcLg;
  std::string DcVal;
};

// The braces fill TColonnesAnnee in the order its members are declared. The first six are all
// int32_t, so two swapped columns would compile without a word and read the wrong amounts.
TColonnesAnnee ColonnesN(const TEnregIntBal& b) {
  return {b.IB_DEB_N_POS, b.IB_DEB_N_LG, b.IB_CRE_N_POS, b.IB_CRE_N_LG, b.IB_DC_N_POS, b.IB_DC_N_LG, b.IB_DC_N_VAL};
}
// Read by the second opening entry only, the one dated a year later.
TColonnesAnnee ColonnesNP1(const TEnregIntBal& b) {
  return {b.IB_DEB_NP1_POS, b.IB_DEB_NP1_LG, b.IB_CRE_NP1_POS, b.IB_CRE_NP1_LG, b.IB_DC_NP1_POS, b.IB_DC_NP1_LG,
          b.IB_DC_NP1_VAL};
}
// With ColonnesNM2, gives PasseComptes the cumulative amounts of the account record.
TColonnesAnnee ColonnesNM1(const TEnregIntBal& b) {
  return {b.IB_DEB_NM1_POS, b.IB_DEB_NM1_LG, b.IB_CRE_NM1_POS, b.IB_CRE_NM1_LG, b.IB_DC_NM1_POS, b.IB_DC_NM1_LG,
          b.IB_DC_NM1_VAL};
}
TColonnesAnnee ColonnesNM2(const TEnregIntBal& b) {
  return {b.IB_DEB_NM2_POS, b.IB_DEB_NM2_LG, b.IB_CRE_NM2_POS, b.IB_CRE_NM2_LG, b.IB_DC_NM2_POS, b.IB_DC_NM2_LG,
          b.IB_DC_NM2_VAL};
}

// Without ReportErrors or without a list the message is dropped, and the line is lost silently.
// The number is the caller's: PasseEcritures and PasseComptes count the header lines too, while
// Archivee counts the non-blank lines after the header.
void ErreurLigneBalance(bool ReportErrors, TListeErreurs* Erreurs, int32_t NumLigne, const std::string& Message) {
  if (ReportErrors && Erreurs != nullptr) Erreurs->Ajouter("Ligne N°" + std::to_string(NumLigne) + "   " + Message);
}

// An amount with its two decimals ("14350,20").
std::string MontantTexte(Currency c) {
  // Brut() is scaled by Echelle, so dividing by a hundredth of it gives hundredths. The sign is
  // written apart, because -0,50 is -50 hundredths and -50 / 100 is 0, which would lose it.
  const int64_t centimes = c.Brut() / (Currency::Echelle / 100);
  const int64_t absolu = centimes < 0 ? -centimes : centimes;
  return Format("%s%lld,%02lld", centimes < 0 ? "-" : "", static_cast<long long>(absolu / 100),
                static_cast<long long>(absolu % 100));
}

// The value of a zoned decimal in hundredths (KELCobol::Convertir): a last letter "p" to "y" is the last digit
// of a negative amount.
Currency ValeurZone(const std::string& Zone) {
  // Traced on "1435q": the digits give 1435, then "q" counts as 1 and sets the sign, so the result
  // is -14351 hundredths, or -143,51.
  int64_t centimes = 0;
  bool negatif = false;
  for (char c : Zone) {
    int chiffre = c - '0';
    if (c >= 'p' && c <= 'y') {
      chiffre = c - 'p';
      negatif = true;
    } else if (c < '0' || c > '9') {
      // A blank or another foreign character is skipped without shifting the digits already read.
      continue;
    }
    centimes = centimes * 10 + chiffre;
  }
  return Currency::DepuisBrut((negatif ? -centimes : centimes) * (Currency::Echelle / 100));
}

// The debit and credit totals of a taken-over balance: a balance whose sides differ is reported, as the line
// errors are, since the entries or archived balances made from it cannot be right (a line lost or cut).
struct TTotauxBalance {
  // PasseEcritures and Archivee each keep one of these per pass and add a line's amounts once its
  // record is made, so a refused line counts on neither side.
  Currency Debit, Credit;
  bool Montants = false;
  void Ajouter(Currency D, Currency C) {
    Debit += D;
    Credit += C;
    if (D != Currency() || C != Currency()) Montants = true;
  }
  void Controler(bool ReportErrors, TListeErreurs* Erreurs, TDateTime D) const {
    // Silent when both sides agree. With 100,00 of debit and 90,00 of credit the message gives a
    // gap of 10,00; a larger credit shows as a negative gap.
    if (!Montants || Debit == Credit || !ReportErrors || Erreurs == nullptr) return;
    Erreurs->Ajouter(Format("La balance reprise au %s n'est pas équilibrée : %s au débit, %s au crédit (écart de %s).",
                            FormatDateTime("dd/mm/yyyy", D), MontantTexte(Debit), MontantTexte(Credit),
                            MontantTexte(Debit - Credit)));
  }
};

// Cut to 30 characters and blank-padded to 30, not trimmed.
std::string Titre30(const std::string& Titre) {
  // Length is counted in characters, not bytes: an accented letter takes two bytes in UTF-8, and
  // padding by size() would leave the title short and shift the fields after it.
  const std::string t = utf8::Debut(Titre, 30);
  const size_t n = utf8::Longueur(t);
  return n < 30 ? t + std::string(30 - n, ' ') : t;
}

// Brings an amount to the decimal comma and removes its blanks: "1 234.56" becomes "1234,56".
std::string PreparerMontantBalance(const std::string& s) {
  return StringReplace(StringReplace(s, ".", ",", rfReplaceAll), " ", "", rfReplaceAll);
}

bool EstNombre(const std::string& s) {
  Currency c;
  return TryStrToCurr(Trim(s), c);
}

// Blanks up to column 609, where the 50-character title of the account record starts.
constexpr size_t DebutNom50 = 609;

// Cumuls must be 180 characters, which both callers supply: ten amounts of 18. With an account of
// 13 characters the fixed part is then 234 characters long, and 375 blanks bring it to 609 before
// the long title.
std::string LigneCompte(const std::string& Compte, const std::string& Titre30_, const std::string& Lettrage,
                        const std::string& Cumuls, char Monnaie, const std::string& TitreLu) {
  std::string l = "4" + Compte + Titre30_ + "  " + "0" + Lettrage + "000" + Cumuls + "0" + std::string(1, Monnaie) +
                  std::string(1, Monnaie);
  const size_t n = utf8::Longueur(l);
  // Counted in characters again, since the 30-character title may hold accents.
  if (n < DebutNom50) l.append(DebutNom50 - n, ' ');
  return l + utf8::Debut(TitreLu, 50);
}

// One object serves the passes of a conversion one after the other. They share the field cutter
// and the line counter, so they cannot be interleaved. A bad line throws inside the pass's loop
// and is caught there, which is what limits the damage to that line.
class TConversionBalance {
public:
  TConversionBalance(const std::string& Source, const TEnregIntGen& Gen, const TEnregIntBal& Bal, bool ReportErrors,
                     int32_t LgCpt, TAttente* Attente, TListeErreurs* Erreurs, std::vector<int32_t>* LignesSource)
      : FSource(Source), FGen(Gen), FBal(Bal), FReportErrors(ReportErrors), FLgCpt(LgCpt), FAttente(Attente),
        FErreurs(Erreurs), FDecoupe(Gen.INT_TYPE_SEP), FLignesSource(LignesSource) {}

  // The Source line the next line written to the IN file comes from (-1: the line read last).
  void Noter(int32_t Ligne) {
    // Must be called once just before each EcrireLigne: the list has no other link with the IN
    // file than its order, so a missed or extra call shifts the source line of all that follows.
    if (FLignesSource != nullptr) FLignesSource->push_back(Ligne < 0 ? FNbLus : Ligne);
  }

  void PasseEcritures(TEcrivainIN& Sortie, const TColonnesAnnee& Col, TDateTime D, const std::string& Libelle,
                      const std::string& Journal, bool AvecAttente);
  void PasseComptes(TEcrivainIN& Sortie);
  void Archivee(TEcrivainIN& Sortie, TDateTime D);

private:
  // Reads the next line after the protections and decoding; false at the end. Counts it.
  bool Lire(TLecteurGenerique& Lecteur, std::string& Ligne);
  // Reads from the line last given to FDecoupe, so it is valid only after Decouper.
  std::string Champ(int32_t Pos, int32_t Lg) const { return FDecoupe.Champ(Pos, Lg); }
  // Applied to the account, the titles and the journal code; amounts, debit/credit codes and
  // auxiliaries are used as cut.
  std::string Restaurer(const std::string& s) const { return RestaurerSeparateur(s, FGen.INT_TYPE_SEP); }
  std::string Compte(bool AvecAuxiliaire) const;
  // The line just read is the file's last, cut short (its line end missing, fewer fields than the line before);
  // Precedente follows the last line that is not blank.
  bool Coupee(const TLecteurGenerique& Lecteur, const std::string& Ligne, std::string& Precedente) const {
    // The comparison comes before Precedente is updated, otherwise the line would be compared with
    // itself. The passes call this on blank lines too, and these leave Precedente as it was.
    const bool coupee = Lecteur.DerniereLigneSansFin() &&
                        LigneCoupee(Ligne, Precedente, FDecoupe.Separateur(), FDecoupe.LargeurFixe());
    if (!Trim(Ligne).empty()) Precedente = Ligne;
    return coupee;
  }
  // A damaged line (a lone CR, control bytes: a file damaged or of binary bytes) or a cut last line is refused.
  static void ControlerLigne(const std::string& Ligne, bool Coupee) {
    // The first test that matches gives the message, so a last line that is both damaged and cut
    // is reported as damaged.
    if (ContientCRIsole(Ligne)) throw EConvertError(MessageCRIsole);
    if (ContientCaracteresControle(Ligne)) throw EConvertError(MessageCaracteresControle);
    if (Coupee) throw EConvertError(MessageLigneCoupee);
  }
  // A line that is not blank, checked, its form feeds replaced on a Windows file, then cut into its fields.
  void Decouper(std::string& Ligne, bool Coupee) {
    // The checks see the line before its form feeds are replaced, and nothing is cut into fields
    // if one of them throws.
    ControlerLigne(Ligne, Coupee);
    if (FGen.INT_FORMAT_WIN) Ligne = RemplacerFF(Ligne);
    FDecoupe.Definir(Ligne);
  }

  const std::string FSource;
  // References, not copies: the records must outlive this object. The two entry functions ensure
  // it by taking them as their own value parameters.
  const TEnregIntGen& FGen;
  const TEnregIntBal& FBal;
  const bool FReportErrors;
  const int32_t FLgCpt;
  TAttente* FAttente;
  TListeErreurs* FErreurs;
  TDecoupeLigne FDecoupe;
  // Lines read so far in the current pass, header and blank lines included. PasseEcritures and
  // PasseComptes set it back to 0; Archivee keeps a count of its own.
  int32_t FNbLus = 0;
  std::vector<int32_t>* FLignesSource;
};

bool TConversionBalance::Lire(TLecteurGenerique& Lecteur, std::string& Ligne) {
  if (!Lecteur.LireLigne(Ligne)) return false;
  // Counted before the decoding and the checks, so a message about this line carries its number.
  ++FNbLus;
  // Separators are protected first, on the line as read, before the ignored characters are
  // treated: those could include the text delimiter that the protection relies on.
  if (!FBal.IB_SEP_TXT.empty()) Ligne = ProtegerSeparateurs(Ligne, FGen.INT_TYPE_SEP, FBal.IB_SEP_TXT);
  Ligne = NeutraliserCaracteres(Ligne, FBal.IB_CAR_IGNORE);
  return true;
}

// Without AvecAuxiliaire the auxiliary and both prefixes stay empty, so the account comes from the
// account column alone. Archivee asks for that, the two other passes for the full form.
std::string TConversionBalance::Compte(bool AvecAuxiliaire) const {
  std::string aux;
  std::string prefC, prefF;
  if (AvecAuxiliaire) {
    const std::string auxC = Trim(Champ(FBal.IB_AUX_CLI_POS, FBal.IB_AUX_CLI_LG));
    const std::string auxF = Trim(Champ(FBal.IB_AUX_FOUR_POS, FBal.IB_AUX_FOUR_LG));
    // A line with both auxiliaries filled goes to the client's.
    aux = !auxC.empty() ? auxC : auxF;
    prefC = Trim(FBal.IB_AUX_CLI_RADICAL);
    prefF = Trim(FBal.IB_AUX_FOUR_RADICAL);
  }
  std::string compte = ConvertirCompte(Restaurer(Champ(FBal.IB_CPT_POS, FBal.IB_CPT_LG)), FGen.INT_CPT_C_DEB,
                                       FGen.INT_CPT_C_FIN, FGen.INT_CPT_F_DEB, FGen.INT_CPT_F_FIN, prefC, prefF, aux,
                                       FGen.INT_SUPPR_ZERO, FGen.INT_RADICAL);
  if (FLgCpt != -1) compte = AdapterLongueurCompte(compte, FLgCpt);
  return compte;
}

// Writes one entry line for each side with an amount. The caller writes the "1" before and the "3"
// after, so this pass must not. It runs once per year with other columns, date and label;
// AvecAttente lets only the first run show its progress.
void TConversionBalance::PasseEcritures(TEcrivainIN& Sortie, const TColonnesAnnee& Col, TDateTime D,
                                        const std::string& Libelle, const std::string& Journal, bool AvecAttente) {
  TLecteurGenerique lecteur(FSource, FGen.INT_FORMAT_WIN);
  std::string ligne;
  FNbLus = 0;
  // Header lines skip the decoding but are counted, so messages give the line's place in the file.
  // A file shorter than its header simply ends the loop.
  for (int32_t i = 0; i < FBal.IB_ENTETE && lecteur.LireLigne(ligne); ++i) ++FNbLus;
  // The progress text changes every 20 lines: the first pass of the loop shows it at once and
  // raises the threshold to 20, and it shows again when 20 lines have been read.
  int32_t seuil = 0;
  const std::string date = FormatDateTime("dd/mm/yyyy", D);
  // The three parts are cut from the fixed places of dd/mm/yyyy: for "31/12/2024", "2024" at 6,
  // "12" at 3 and "31" at 0.
  const std::string dateIN = DateAAMMJJ(date.substr(6, 4), date.substr(3, 2), date.substr(0, 2));
  const std::string journal = CodeJournalIN(Restaurer(Journal));
  const char monnaie = ServicesGenerique().MonnaieExercice();
  // The bare accounts 40 and 41, padded to the 13 characters of a converted account so that the
  // comparison below is exact.
  const std::string g40 = "G40" + std::string(10, ' '), g41 = "G41" + std::string(10, ' ');
  TTotauxBalance totaux;
  std::string precedente;
  while (true) {
    if (AvecAttente && FNbLus >= seuil) {
      seuil += 20;
      if (FAttente != nullptr) FAttente->SetTexte(Format("Ligne N°%d à %d", FNbLus, seuil - 1));
    }
    if (!Lire(lecteur, ligne)) break;
    // Kept outside the try and ahead of the blank test, so that each line read takes part in
    // tracking the previous one.
    const bool coupee = Coupee(lecteur, ligne, precedente);
    try {
      if (Trim(ligne).empty()) continue;
      Decouper(ligne, coupee);
      const std::string codeLu = Trim(Champ(Col.DcPos, Col.DcLg));
      // Without this column the amount is "0", not whatever a field at position 0 would give.
      std::string debit = Col.DebPos == 0 ? std::string("0") : Trim(Champ(Col.DebPos, Col.DebLg));
      std::string credit = Col.CrePos == 0 ? std::string("0") : Trim(Champ(Col.CrePos, Col.CreLg));
      const std::string titreLu = Restaurer(Champ(FBal.IB_INT_POS, FBal.IB_INT_LG));
      const std::string titre = Titre30(titreLu);
      const std::string compte = Compte(true);
      debit = NettoyerMontant(PreparerMontantBalance(debit));
      credit = NettoyerMontant(PreparerMontantBalance(credit));
      std::string coteDebit, coteCredit;
      // One amount column with a code. With DcVal "D", a line coded "D" of 150 goes to the debit;
      // coded "C", the 150 is copied to credit and goes there. With neither code nor credit
      // column, both codes are empty, hence equal, and the amount goes to the debit.
      if (!codeLu.empty() || !Col.DcVal.empty() || Col.CrePos == 0) {
        if (!codeLu.empty()) credit = debit;
        if (codeLu == Col.DcVal)
          coteDebit = MontantCote(0, debit, FGen.INT_CENT);
        else
          coteCredit = MontantCote(1, credit, FGen.INT_CENT);
      } else {
        // Two amount columns: both sides are kept, and a line with both filled gives two entry
        // lines.
        coteDebit = MontantCote(0, debit, FGen.INT_CENT);
        coteCredit = MontantCote(1, credit, FGen.INT_CENT);
      }
      // The bare 40 and 41 and the accounts starting with "GS" get no entry and stay out of the
      // totals. PasseComptes has no such test and still writes their account record.
      if (compte == g40 || compte == g41 || compte.compare(0, 2, "GS") == 0) continue;
      for (const std::string& cote : {coteDebit, coteCredit}) {
        // A cote is the side, "0" for debit or "1" for credit, then 14 characters of amount. A
        // side left unset is empty and is dropped by the size test, which also keeps the substr
        // calls below in range.
        if (cote.size() < 15 || EstMontantNul(cote.substr(1, 14))) continue;
        TLigneEcritureGenerique l;
        l.Definir("INT_TYP", "2");
        l.Definir("INT_JL", "00");
        l.Definir("INT_DAT", dateIN);
        l.Definir("INT_LIB", Libelle);
        l.Definir("INT_CPT", compte);
        l.Definir("INT_DC", cote.substr(0, 1));
        // The short field takes the first 12 characters of the amount; INT_LONG_MT below carries
        // all 14.
        l.Definir("INT_MT", cote.substr(1, 12));
        l.Definir("INT_ECH", "000000");
        l.Definir("INT_REG", "00");
        l.Definir("INT_ANO", "0");
        l.Definir("INT_ANC", "0");
        l.Definir("INT_INT", titre);
        l.Definir("INT_JAL", journal);
        l.Definir("INT_DEVISE", std::string(1, monnaie));
        l.Definir("INT_ANCIEN", "0000");
        l.Definir("INT_RAPDOR", "000000");
        l.Definir("INT_DAAID", "0000000000");
        l.Definir("INT_QTE", "000000000000");
        l.Definir("INT_TAUX", "000000100000");
        l.Definir("INT_LIB2", titreLu);
        l.Definir("INT_INT_50", titreLu);
        l.Definir("INT_LONG_MT", cote.substr(1, 14));
        Noter(-1);
        Sortie.EcrireLigne(l.Texte());
        // Added after the write, so the totals describe what reached the IN file, not what the
        // source holds.
        const Currency montant = ValeurZone(cote.substr(1, 14));
        if (cote[0] == '0')
          totaux.Ajouter(montant, Currency());
        else
          totaux.Ajouter(Currency(), montant);
      }
    } catch (const std::exception& e) {
      ErreurLigneBalance(FReportErrors, FErreurs, FNbLus, e.what());
    }
  }
  totaux.Controler(FReportErrors, FErreurs, D);
}

// Writes one account record per line read, without looking for duplicates: an account on two lines
// gets two records.
void TConversionBalance::PasseComptes(TEcrivainIN& Sortie) {
  TLecteurGenerique lecteur(FSource, FGen.INT_FORMAT_WIN);
  std::string ligne;
  FNbLus = 0;
  for (int32_t i = 0; i < FBal.IB_ENTETE && lecteur.LireLigne(ligne); ++i) ++FNbLus;
  const char monnaie = ServicesGenerique().MonnaieExercice();
  std::string precedente;
  while (Lire(lecteur, ligne)) {
    const bool coupee = Coupee(lecteur, ligne, precedente);
    try {
      if (Trim(ligne).empty()) continue;
      Decouper(ligne, coupee);
      // Returns 36 characters, two amounts of 18, for one year's columns. It follows the layout:
      // one signed amount, one amount with a code, or a debit and a credit.
      auto paire = [this](const TColonnesAnnee& c) {
        const std::string code = Trim(Champ(c.DcPos, c.DcLg));
        // An empty amount becomes "0", so it passes as a number.
        auto montant = [](const std::string& s) {
          const std::string t = NettoyerMontant(PreparerMontantBalance(Trim(s)));
          return t.empty() ? std::string("0") : t;
        };
        const std::string debit = montant(Champ(c.DebPos, c.DebLg));
        const std::string credit = montant(Champ(c.CrePos, c.CreLg));
        const std::string zeros(36, '0');
        // An amount that is no number gives 36 zeros without a message, so the account is still
        // created with its title.
        if (c.DcPos == 0 && c.CrePos == 0) return EstNombre(debit) ? CumulSigne(debit, FGen.INT_CENT) : zeros;
        if (c.DcPos != 0) return EstNombre(debit) ? CumulSens(code, debit, c.DcVal, FGen.INT_CENT) : zeros;
        return EstNombre(debit) && EstNombre(credit) ? CumulDebitCredit(debit, credit, FGen.INT_CENT) : zeros;
      };
      const std::string nm1 = paire(ColonnesNM1(FBal));
      const std::string nm2 = paire(ColonnesNM2(FBal));
      const std::string titreLu = Restaurer(Champ(FBal.IB_INT_POS, FBal.IB_INT_LG));
      const std::string compte = Compte(true);
      // The account starts with its type letter, so the root is characters 2 to 4: "401" for
      // "G4010000".
      const std::string racine = compte.size() >= 4 ? compte.substr(1, 3) : std::string();
      // "1" for an account that does not start with "G" and for the roots 401 and 411: "G411000"
      // gives "1", "G512000" gives "0".
      const std::string lettrage = compte.empty() || compte[0] != 'G' || racine == "401" || racine == "411" ? "1" : "0";
      Noter(-1);
      // The six leading amounts are zeros (108 characters); N-1 and N-2 add 36 each, which makes
      // the 180 LigneCompte expects.
      Sortie.EcrireLigne(LigneCompte(compte, Titre30(titreLu), lettrage, std::string(6 * 18, '0') + nm1 + nm2, monnaie,
                                     titreLu));
    } catch (const std::exception& e) {
      ErreurLigneBalance(FReportErrors, FErreurs, FNbLus, e.what());
    }
  }
}

void TConversionBalance::Archivee(TEcrivainIN& Sortie, TDateTime D) {
  TLecteurGenerique lecteur(FSource, FGen.INT_FORMAT_WIN);
  std::string ligne;
  for (int32_t i = 0; i < FBal.IB_ENTETE && lecteur.LireLigne(ligne); ++i) {
  }
  const TServicesGenerique& services = ServicesGenerique();
  // A blank or control character as currency becomes one plain blank, so the record keeps its
  // width.
  const std::string lettreMonnaie = Trim(std::string(1, services.MonnaieExercice()));
  const char monnaie = lettreMonnaie.empty() ? ' ' : lettreMonnaie[0];
  int32_t annee = 0, mois = 0, jour = 0;
  DecodeDate(D, annee, mois, jour);
  const TColonnesAnnee col = ColonnesN(FBal);
  std::vector<std::string> comptes, archives;
  std::vector<int32_t> lignesComptes, lignesArchives;
  // Accounts already given a record by this run. CompteExiste asks the dossier's services, which
  // are not told of the records collected here.
  std::set<std::string> connus;
  int32_t numero = 0;
  TTotauxBalance totaux;
  std::string precedente;
  while (lecteur.LireLigne(ligne)) {
    try {
      if (!FBal.IB_SEP_TXT.empty()) ligne = ProtegerSeparateurs(ligne, FGen.INT_TYPE_SEP, FBal.IB_SEP_TXT);
      ligne = NeutraliserCaracteres(ligne, FBal.IB_CAR_IGNORE);
      const bool coupee = Coupee(lecteur, ligne, precedente);
      if (Trim(ligne).empty()) continue;
      // Starts at 1 on the first non-blank line after the header. The same number goes to the
      // messages and, through Noter, to LignesSource.
      ++numero;
      if (FAttente != nullptr) FAttente->SetTexte(Format("Ligne N° %d", numero));
      Decouper(ligne, coupee);
      const std::string titreLu = Restaurer(Champ(FBal.IB_INT_POS, FBal.IB_INT_LG));
      const std::string codeLu = Trim(Champ(col.DcPos, col.DcLg));
      std::string debit = PreparerMontantBalance(Trim(Champ(col.DebPos, col.DebLg)));
      std::string credit = PreparerMontantBalance(Trim(Champ(col.CrePos, col.CreLg)));
      const std::string compte = Compte(false);
      // An amount that is no number counts as zero here, without a message.
      if (!EstNombre(debit)) debit = "0";
      if (!EstNombre(credit)) credit = "0";
      std::string paire;
      // The same three layouts as in PasseComptes, but the pair here is 24 characters: 12 of
      // debit, then 12 of credit.
      if (col.DcPos == 0 && col.CrePos == 0)
        paire = MontantSigneCobol(debit, FGen.INT_CENT);
      else if (col.DcPos != 0)
        paire = MontantSensCobol(codeLu, debit, col.DcVal, FGen.INT_CENT);
      else
        paire = MontantDebitCreditCobol(debit, credit, FGen.INT_CENT);
      lignesArchives.push_back(numero);
      // Only the year and month of D are kept: 31/12/2023 starts the record with "8202312". The
      // pair is written twice, on both sides of the currency letter.
      archives.push_back("8" + Format("%.4d", annee) + Format("%.2d", mois) + compte + paire + std::string(1, monnaie) +
                         paire);
      totaux.Ajouter(ValeurZone(paire.substr(0, 12)), ValeurZone(paire.substr(12, 12)));
      // The key is the account without padding or its leading "G": "G512000" with its blanks is
      // looked up as "512000".
      std::string cle = AnsiUpperCase(Trim(compte));
      if (!cle.empty() && cle[0] == 'G') cle.erase(0, 1);
      // insert().second is true only the first time, so an account on several lines gets one
      // record, with the title of its first line.
      if (!services.CompteExiste(cle) && connus.insert(cle).second) {
        lignesComptes.push_back(numero);
        comptes.push_back(LigneCompte(compte, Titre30(titreLu), "0", std::string(180, '0'), monnaie, titreLu));
      }
    } catch (const std::exception& e) {
      ErreurLigneBalance(FReportErrors, FErreurs, numero, e.what());
    }
  }
  // Accounts go out before the balances that use them. Each text has its line number at the same
  // index of the twin vector.
  for (size_t i = 0; i < comptes.size(); ++i) {
    Noter(lignesComptes[i]);
    Sortie.EcrireLigne(comptes[i]);
  }
  for (size_t i = 0; i < archives.size(); ++i) {
    Noter(lignesArchives[i]);
    Sortie.EcrireLigne(archives[i]);
  }
  totaux.Controler(FReportErrors, FErreurs, D);
}

}  // namespace

// The records are taken by value, and the conversion object refers to these copies until the
// function returns.
void ConvertirBalanceIN(const std::string& CheminIn, const std::string& Source, const std::string& Journal,
                        TEnregIntGen EnregIntGen, TEnregIntBal EnregIntBal, bool AvecEcritures, bool Rewrite,
                        TDateTime D, bool ReportErrors, int32_t LgCpt, TAttente* Attente, TListeErreurs* Erreurs,
                        std::vector<int32_t>* LignesSource) {
  // The writer's second argument asks for appending: without Rewrite the new lines follow those
  // already in the file.
  TEcrivainIN sortie(CheminIn, !Rewrite);
  // When appending, the list keeps its earlier numbers, so it still matches the whole file.
  if (Rewrite && LignesSource != nullptr) LignesSource->clear();
  TConversionBalance conversion(Source, EnregIntGen, EnregIntBal, ReportErrors, LgCpt, Attente, Erreurs, LignesSource);
  if (AvecEcritures) {
    // Each opening entry opens with the balance's first line and closes with its last.
    conversion.Noter(EnregIntBal.IB_ENTETE + 1);
    sortie.EcrireLigne("1");
    conversion.PasseEcritures(sortie, ColonnesN(EnregIntBal), D, "Reprise de balance", Journal, true);
    conversion.Noter(-1);
    sortie.EcrireLigne("3");
    // D + 1 day, + 1 year, - 1 day: the last day of the year that follows a year ending at D.
    const TDateTime dN1 = IncMonth(D + 1, 12) - 1;
    conversion.Noter(EnregIntBal.IB_ENTETE + 1);
    sortie.EcrireLigne("1");
    // Reads the file again from its start with the N+1 columns. The date dN1 follows month ends:
    // for D = 28/02/2023 it is 29/02/2024, where adding twelve months to D would give the 28th.
    conversion.PasseEcritures(sortie, ColonnesNP1(EnregIntBal), dN1, "Reprise de balance N + 1", Journal, false);
    conversion.Noter(-1);
    sortie.EcrireLigne("3");
  }
  // Written with or without the opening entries, and after them when both are asked for.
  conversion.PasseComptes(sortie);
  sortie.Fermer();
}

void ConvertirBalanceArchiveeIN(const std::string& CheminIn, const std::string& Source, TEnregIntGen EnregIntGen,
                                TEnregIntBal EnregIntBal, TDateTime D, bool ReportErrors, int32_t LgCpt,
                                TAttente* Attente, TListeErreurs* Erreurs, std::vector<int32_t>* LignesSource) {
  // The file is opened for rewriting whatever the caller holds, which is why the list is emptied
  // without a condition.
  TEcrivainIN sortie(CheminIn, false);
  if (LignesSource != nullptr) LignesSource->clear();
  TConversionBalance conversion(Source, EnregIntGen, EnregIntBal, ReportErrors, LgCpt, Attente, Erreurs, LignesSource);
  conversion.Archivee(sortie, D);
  sortie.Fermer();
}

}  // namespace kel
