// The customers, suppliers, banks, reminder addresses and analytic sections of an invoicing export, written
// into the open dossier while the export is converted. Each row is posted only when one of its values
// changed, so a second conversion of the same file posts nothing. Values are cut to their columns' widths
// before they are compared, so a value longer than its column is not taken for a change at every run.
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELNombres.h"
#include "foundation/Utf8.h"
#include "integration/facturation/U_ImportLUMO.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Finds or creates the rows that an export line speaks of in TIERS, BANQUE, COMPTE and
// SECTION_ANA, fills their columns and posts them. For third parties and banks, a column helper
// writes only a differing value and raises a change flag, which then decides between posting and
// cancelling the edit. MettreAJourTiers must run first: it leaves the third party's code and
// account in members that the bank and reminder address methods read for the following lines.
// Banks are matched in a memory cache, which has to be loaded beforehand and grows with the rows
// added here.
std::string CoupeColonne(TKELTable& T, const std::string& Colonne, const std::string& Valeur) {
  const int taille = T.FieldByName(Colonne).Size();
  return taille > 0 && utf8::Longueur(Valeur) > static_cast<size_t>(taille) ? utf8::Debut(Valeur, static_cast<size_t>(taille))
                                                                             : Valeur;
}

// Writes the column when its value differs; Change records that one did.
void Maj(TKELTable& T, const std::string& Colonne, const std::string& Valeur, bool& Change) {
  const std::string v = CoupeColonne(T, Colonne, Valeur);
  if (T.FieldByName(Colonne).AsString() == v) return;
  T.FieldByName(Colonne).SetAsString(v);
  Change = true;
}

// The account of a bank row and its third party; IBAN and BIC only when an IBAN is given.
void MajCoordonneesBanque(TKELTable& T, const std::string& Etab, const std::string& Guichet, const std::string& Cpt,
                          const std::string& Iban, const std::string& Bic, int64_t Tiers, bool& Change) {
  Maj(T, "BQE_ETAB", Etab, Change);
  Maj(T, "BQE_GUICHET", Guichet, Change);
  Maj(T, "BQE_CPT", Cpt, Change);
  // A line without an IBAN leaves both stored columns alone, so it does not wipe an IBAN and BIC
  // recorded earlier.
  if (!Iban.empty()) {
    Maj(T, "BQE_IBAN", Iban, Change);
    Maj(T, "BQE_SWIFT", Bic, Change);
  }
  Maj(T, "TIER_CODE", std::to_string(Tiers), Change);
}

void MajDate(TKELTable& T, const std::string& Colonne, TDateTime Valeur, bool& Change) {
  TField& f = T.FieldByName(Colonne);
  // Null and 0 are different here: a null column is written even when Valeur is 0. Once 0 is
  // stored, the same call changes nothing.
  if (!f.IsNull() && f.AsDateTime() == Valeur) return;
  f.SetAsDateTime(Valeur);
  Change = true;
}

// Post when the row is new or changed, else leave the edit; a failed post leaves the table usable.
void Valider(TKELTable& T, bool Nouveau, bool Change) {
  if (!Nouveau && !Change) {
    // The caller has already put the row in edit, so an unchanged row has to leave that state
    // here.
    T.Cancel();
    return;
  }
  try {
    KELBdd::ValiderEnreg(T);
  } catch (...) {
    T.Cancel();
    throw;
  }
}

// A "yyyymmdd" date field: a date when it is numeric, else none (0).
TDateTime DateLUMO(const std::string& Texte) {
  if (Texte.empty() || !EstNumerique(Texte, false)) return 0;
  return KELDateHeure::ConvertirChaineDateBaseEnDateTime(Texte);
}

}  // namespace

// Splits a street line into its number and its name by scanning at most four leading bytes. "12,
// rue des Lilas" gives "12" and "rue des Lilas"; "12B rue Haute" gives "12B" and "rue Haute". A
// line that does not begin with a digit goes whole into Nom, commas included, and Numero is
// emptied.
void TImportLUMO::SeparerVoie(const std::string& Voie, std::string& Numero, std::string& Nom) {
  size_t n = 0;
  while (n < 4 && n < Voie.size()) {
    const char c = Voie[n];
    const char avant = n == 0 ? Voie[0] : Voie[n - 1];
    // The first byte is tested against itself, so it must be a digit. Later bytes need only be at
    // or above '0' while the byte before is not past '9': this lets one letter follow the digits,
    // as in "12B", and then stops. A space or a comma sorts below '0' and ends the number.
    if (c < '0' || avant > '9') break;
    ++n;
  }
  if (n == 0) {
    Numero.clear();
    Nom = Voie;
    return;
  }
  Numero = Voie.substr(0, n);
  std::string reste = Trim(Voie.substr(n));
  std::erase(reste, ',');
  // The second trim is needed because erasing the comma of ", rue" leaves the space that followed
  // it.
  Nom = Trim(reste);
}

TKELTable& TImportLUMO::TableTiers() {
  // Opened at the first use and kept. The CPT_CODE index is what lets FindKey take an account code
  // on this table.
  if (!FTableTiers) FTableTiers = KELBdd::CreerTable("DB_D_COMPTA", "TIERS", "CPT_CODE");
  return *FTableTiers;
}

TKELTable& TImportLUMO::TableBanque() {
  // Opened on the primary key, so FindKey takes a BQE_CODE here and not account numbers; those are
  // matched in the cache.
  if (!FTableBanque) FTableBanque = KELBdd::CreerTable("DB_D_COMPTA", "BANQUE", "PrimaryKey");
  return *FTableBanque;
}

// Reads the banks of the dossier once, so that PositionnerBanque can compare them without a query
// per line. The list is emptied first, so a reload does not double its entries. The values follow
// the order of TBanqueCache's fields, which is not the order of the SELECT.
void TImportLUMO::ChargerCacheBanques() {
  FCacheBanques.clear();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT BQE_CODE, BQE_ETAB, BQE_GUICHET, BQE_CPT, TIER_CODE, BQE_IBAN FROM BANQUE");
  for (; !q->Eof(); q->Next())
    FCacheBanques.push_back({q->FieldByName("BQE_CODE").AsInteger(), q->FieldByName("BQE_ETAB").AsString(),
                             q->FieldByName("BQE_GUICHET").AsString(), q->FieldByName("BQE_CPT").AsString(),
                             q->FieldByName("BQE_IBAN").AsString(), q->FieldByName("TIER_CODE").AsInteger()});
}

// T must still stand on the row just posted: the code and the values are read back from it, so
// that a later line with the same account finds this row instead of adding another.
void TImportLUMO::AjouterCacheBanque(TKELTable& T) {
  FCacheBanques.push_back({T.FieldByName("BQE_CODE").AsInteger(), T.FieldByName("BQE_ETAB").AsString(),
                           T.FieldByName("BQE_GUICHET").AsString(), T.FieldByName("BQE_CPT").AsString(),
                           T.FieldByName("BQE_IBAN").AsString(), T.FieldByName("TIER_CODE").AsInteger()});
}

// Gives "E" for a services account, sale or purchase, and for a customer ('C') or supplier ('F')
// account when the dossier has the matching flag; the others get "D". Each flag is worked out at
// the first call and kept, so a setting changed afterwards is not seen by this object.
std::string TImportLUMO::TypeTVACompte(const std::string& Code) {
  if (!FClientsEncaissement) FClientsEncaissement = ExisteClientTVAEncaissement() || SaisieEncaissementsClients();
  if (!FFournisseursEncaissement)
    FFournisseursEncaissement = ExisteFournisseurTVAEncaissement() || SaisieDecaissementsFournisseurs();
  const char categorie = CategorieCompte(Code);
  if (EstComptePrestations(Code) || EstCompteAchatPrestations(Code) || (categorie == 'C' && *FClientsEncaissement) ||
      (categorie == 'F' && *FFournisseursEncaissement))
    return "E";
  return "D";
}

// Leaves the bank table in insert or edit on the row of this account and third party; the caller
// must then post or cancel. Nouvelle tells Valider to post even without a change, and DansCache
// tells the caller whether the cache needs a new entry.
void TImportLUMO::PositionnerBanque(const std::string& Etab, const std::string& Guichet, const std::string& Cpt,
                                    const std::string& Iban, int32_t Tiers, const std::string& Domiciliation,
                                    bool& Nouvelle, bool& DansCache) {
  TKELTable& b = TableBanque();
  const TBanqueCache* trouvee = nullptr;
  for (const TBanqueCache& c : FCacheBanques) {
    // With an account number the IBAN is ignored, so a row whose IBAN alone changed is still found
    // and updated. The IBAN identifies the bank only when Cpt is empty. The third party is part of
    // both tests: two customers sharing an account have a row each.
    const bool egale = !Cpt.empty() ? c.Etab == Etab && c.Guichet == Guichet && c.Cpt == Cpt && c.Tiers == Tiers
                                    : c.Iban == Iban && c.Tiers == Tiers;
    if (egale) {
      trouvee = &c;
      break;
    }
  }
  DansCache = trouvee != nullptr;
  Nouvelle = !(trouvee != nullptr && b.FindKey({Variant(trouvee->Code)}));
  if (Nouvelle) {
    KELBdd::AjouterEnreg(b);
    // Written for a new row only; an existing bank keeps the BQE_DOM it has.
    b.FieldByName("BQE_DOM").SetAsString(CoupeColonne(b, "BQE_DOM", Domiciliation));
  } else {
    b.Edit();
  }
}

// Returns the code of the bank described on the customer or supplier line, or 0 when the line has
// neither account number nor IBAN. A customer who changes account gets another bank row, since the
// old one no longer matches, and the old row stays.
int32_t TImportLUMO::BanqueLigne(const std::string& L) {
  const std::string dom = Champ(L, 435, 40), etab = Champ(L, 515, 5), guichet = Champ(L, 520, 5),
                    cpt = Champ(L, 525, 11), iban = Champ(L, 786, 34), bic = Champ(L, 820, 10);
  if (cpt.empty() && iban.empty()) return 0;
  bool nouvelle = false, dansCache = false;
  PositionnerBanque(etab, guichet, cpt, iban, CodeDuTiers, dom, nouvelle, dansCache);
  TKELTable& b = TableBanque();
  bool change = false;
  try {
    Maj(b, "BQE_LIB", dom, change);
    MajCoordonneesBanque(b, etab, guichet, cpt, iban, bic, CodeDuTiers, change);
  } catch (...) {
    b.Cancel();
    throw;
  }
  Valider(b, nouvelle, change);
  if (!dansCache) AjouterCacheBanque(b);
  return b.FieldByName("BQE_CODE").AsInteger();
}

void TImportLUMO::MettreAJourTiers(const std::string& L) {
  // Cleared before the early return below, so that bank and reminder address lines following a
  // skipped account are not applied to the previous third party.
  CodeDuTiers = 0;
  CompteDuTiers.clear();
  TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
  if (parametres.FieldByName("PAR_REL_DOSSIER").AsBoolean() || Compte.rfind('G', 0) == 0) return;
  if (LibCpt.empty()) LibCpt = Compte;

  // The account is created before the third party that carries its code. An account that exists
  // already is left as it is, label and VAT type included.
  if (!KELBdd::ExisteValeur("DB_D_COMPTA", "COMPTE", "CPT_CODE", Compte)) {
    TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
    KELBdd::AjouterEnreg(comptes);
    try {
      comptes.FieldByName("CPT_CATEG").SetAsString(Compte.substr(0, 1));
      comptes.FieldByName("CPT_CODE").SetAsString(Compte);
      comptes.FieldByName("CPT_LIB").SetAsString(CoupeColonne(comptes, "CPT_LIB", LibCpt));
      comptes.FieldByName("CPT_TYPE_TVA").SetAsString(TypeTVACompte(Compte));
      comptes.FieldByName("CPT_LETTRABLE").SetAsString("O");
      KELBdd::ValiderEnreg(comptes);
    } catch (...) {
      comptes.Cancel();
      throw;
    }
  }

  TKELTable& t = TableTiers();
  const bool nouveau = !t.FindKey({Variant(Compte)});
  if (nouveau)
    KELBdd::AjouterEnreg(t);
  else
    t.Edit();
  bool change = false;
  try {
    Maj(t, "TIER_RS", LibCpt, change);
    std::string numero, voie;
    SeparerVoie(Champ(L, 225, 40), numero, voie);
    Maj(t, "TIER_NUM_VOIE", numero, change);
    Maj(t, "TIER_NAT_VOIE", voie, change);
    Maj(t, "TIER_CPLT", Champ(L, 265, 40), change);
    Maj(t, "TIER_HAMEAU", Champ(L, 305, 40), change);
    Maj(t, "TIER_POSTAL", Champ(L, 345, 10), change);
    Maj(t, "TIER_BUREAU", Champ(L, 355, 40), change);
    Maj(t, "TIER_TEL", Champ(L, 395, 20), change);
    Maj(t, "TIER_FAX", Champ(L, 415, 20), change);
    Maj(t, "CPT_CODE", Compte, change);
    Maj(t, "TIER_ADR_EMAIL", Champ(L, 832, 50), change);
    Maj(t, "TIER_TITRE", Champ(L, 882, 30), change);
    const std::string societe = Champ(L, 912, 30);
    if (!societe.empty()) Maj(t, "TIER_RS", societe, change);
    Maj(t, "TIER_PRENOM", Champ(L, 942, 30), change);
    std::string siret = Champ(L, 670, 20);
    // Spaces are dropped before the length test: "123 456 789 00012" becomes 14 characters, giving
    // SIREN "123456789" and NIC "00012". With another length both columns keep their values.
    std::erase(siret, ' ');
    if (utf8::Longueur(siret) == 14) {
      Maj(t, "TIER_SIREN", utf8::Debut(siret, 9), change);
      Maj(t, "TIER_NIC", utf8::Milieu(siret, 9, 5), change);
    }
    Maj(t, "TIER_APE", Champ(L, 690, 5), change);
  } catch (...) {
    t.Cancel();
    throw;
  }
  Valider(t, nouveau, change);
  // Read once the row is posted, because BanqueLigne below writes this code into the bank row.
  CodeDuTiers = t.FieldByName("TIER_CODE").AsInteger();
  CompteDuTiers = Compte;

  // The payment mode comes from the newer field, or when that is blank from the older one, where
  // only "P" and "L" count. "A" is stored as "B". A mode outside the list, such as "X", ends the
  // method here, with neither the bank nor the stored mode touched.
  std::string mode = Champ(L, 831, 1);
  if (mode.empty()) {
    const std::string ancien = Champ(L, 620, 1);
    if (ancien != "P" && ancien != "L") return;
    mode = ancien;
  } else if (std::string("ACELPTV").find(mode) == std::string::npos) {
    return;
  } else if (mode == "A") {
    mode = "B";
  }
  // The bank row needs the third party's code and the third party needs the bank's code. Hence the
  // order: post the third party, post the bank, then edit the third party a second time.
  const int32_t banque = BanqueLigne(L);
  TKELTable& tiers = TableTiers();
  if (!tiers.FindKey({Variant(Compte)})) return;
  tiers.Edit();
  change = false;
  try {
    Maj(tiers, "TIER_REGL", mode, change);
    // 0 means that the line gave no bank, so the one already recorded is kept.
    if (banque != 0) Maj(tiers, "BQE_CODE", std::to_string(banque), change);
  } catch (...) {
    tiers.Cancel();
    throw;
  }
  Valider(tiers, false, change);
}

// Applies a bank line to the third party that MettreAJourTiers handled last; a code of 0 means
// that it was skipped. The bank row is tied to the third party, but TIER_REGL and BQE_CODE of
// TIERS are not changed here.
void TImportLUMO::AppliquerBanque(const std::string& L) {
  if (CodeDuTiers <= 0) return;
  const std::string libelle = Champ(L, 3, 50), dom = Champ(L, 53, 40), rue = Champ(L, 103, 50),
                    cplt = Champ(L, 153, 50), hameau = Champ(L, 203, 50), postal = Champ(L, 253, 5),
                    bureau = Champ(L, 258, 50), rib = Champ(L, 308, 24), iban = Champ(L, 332, 34),
                    bic = Champ(L, 366, 11), rum = Champ(L, 377, 35);
  const TDateTime dateRum = DateLUMO(Champ(L, 412, 8));
  const TDateTime dateFrst = DateLUMO(Champ(L, 420, 8));
  // The RIB is cut by position: "123456789001234567890" gives "12345", "67890" and "01234567890",
  // and what follows is not used. Trimming turns a blank account into an empty one, so that the
  // IBAN can identify the bank.
  const std::string etab = Trim(utf8::Milieu(rib, 0, 5)), guichet = Trim(utf8::Milieu(rib, 5, 5)),
                    cpt = Trim(utf8::Milieu(rib, 10, 11));
  if (cpt.empty() && iban.empty()) return;
  bool nouvelle = false, dansCache = false;
  PositionnerBanque(etab, guichet, cpt, iban, CodeDuTiers, dom, nouvelle, dansCache);
  TKELTable& b = TableBanque();
  bool change = false;
  try {
    std::string numero, voie;
    SeparerVoie(rue, numero, voie);
    Maj(b, "BQE_LIB", libelle, change);
    Maj(b, "BQE_NAT_VOIE", voie, change);
    Maj(b, "BQE_NUM_VOIE", numero, change);
    Maj(b, "BQE_CPLT", cplt, change);
    Maj(b, "BQE_HAMEAU", hameau, change);
    Maj(b, "BQE_POSTAL", postal, change);
    Maj(b, "BQE_BUREAU", bureau, change);
    MajCoordonneesBanque(b, etab, guichet, cpt, iban, bic, CodeDuTiers, change);
    if (!rum.empty()) {
      // The new value is compared as cut to its column; otherwise a RUM longer than the column
      // would look new at each run and reset the first date. A really different RUM takes the
      // file's first date, even when that is 0.
      if (b.FieldByName("BQE_RUM").AsString() != CoupeColonne(b, "BQE_RUM", rum)) {
        Maj(b, "BQE_RUM", rum, change);
        MajDate(b, "BQE_DATE_FRST", dateFrst, change);
      }
      if (dateRum != 0) MajDate(b, "BQE_DATE_RUM", dateRum, change);
      // For an unchanged RUM, a first date already recorded is kept; only a null or zero one is
      // filled from the file.
      if (b.FieldByName("BQE_DATE_FRST").IsNull() || b.FieldByName("BQE_DATE_FRST").AsDateTime() == 0)
        MajDate(b, "BQE_DATE_FRST", dateFrst, change);
    }
  } catch (...) {
    b.Cancel();
    throw;
  }
  Valider(b, nouvelle, change);
  if (!dansCache) AjouterCacheBanque(b);
}

// The address goes to the customer or supplier the line before updated: its account is kept, since split
// lines written in between change the current account.
void TImportLUMO::AppliquerMailRelance(const std::string& L) {
  TKELTable& t = TableTiers();
  // No account is kept when the last customer or supplier line was skipped, and its reminder
  // address is then dropped.
  if (CompteDuTiers.empty() || !t.FindKey({Variant(CompteDuTiers)})) return;
  t.Edit();
  try {
    t.FieldByName("TIER_ADR_EMAIL_RELANCE").SetAsString(CoupeColonne(t, "TIER_ADR_EMAIL_RELANCE", Champ(L, 3, 100)));
    KELBdd::ValiderEnreg(t);
  } catch (...) {
    t.Cancel();
    throw;
  }
}

// Adds a section without looking for an existing one, so the caller has to know that it is not
// there yet. Only the label is cut to its column; N1, N2 and N3 are written as given.
void TImportLUMO::CreerSectionAna(const std::string& Libelle, const std::string& N1, const std::string& N2,
                                  const std::string& N3) {
  if (!FTableSections) FTableSections = KELBdd::CreerTable("DB_D_COMPTA", "SECTION_ANA", "PrimaryKey");
  TKELTable& s = *FTableSections;
  KELBdd::AjouterEnreg(s);
  try {
    s.FieldByName("SEC_LIB").SetAsString(CoupeColonne(s, "SEC_LIB", Libelle));
    s.FieldByName("SEC_N1").SetAsString(N1);
    s.FieldByName("SEC_N2").SetAsString(N2);
    s.FieldByName("SEC_N3").SetAsString(N3);
    KELBdd::ValiderEnreg(s);
  } catch (...) {
    s.Cancel();
    throw;
  }
}

}  // namespace kel
